#pragma once
#include "platform/ui/controller/ActionSheet.h"

#include <functional>
#include <memory>
#include <string>

// The system action sheet carrying a black toolbar (cancel, title, confirm) over a wheel of the
// subclass's. Blank buttons give the sheet its height; the toolbar and the wheel lie over them.
class ZelToolbarActionSheet : public platform::ActionSheet {
public:
    static constexpr int kBlankButtons = 5;
    static constexpr double kToolbarHeight = 45;
    static constexpr double kWheelHeight = 200;

    // Slides up like any action sheet; false when a sheet is already up.
    bool showInView(platform::View* view);

    void setCancelBlock(std::function<void()> block) { cancelBlock_ = std::move(block); }
    const std::string& mytitle() const { return mytitle_; }
    platform::View& toolBar() const { return *toolBar_; }

    // The toolbar's actions: dismiss, then tell the caller.
    void Back();
    void Confirm();

protected:
    ZelToolbarActionSheet(std::string title, const std::string& cancelTitle, const std::string& confirmTitle);
    // The wheel goes under the toolbar.
    void setWheel(std::shared_ptr<platform::View> wheel);
    virtual void confirmed() = 0;

private:
    std::string mytitle_;
    std::shared_ptr<platform::View> toolBar_;
    std::shared_ptr<platform::View> wheel_;
    std::function<void()> cancelBlock_;
};
