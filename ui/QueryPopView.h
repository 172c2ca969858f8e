#pragma once
#include "platform/ui/view/Color.h"
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
class Label;
}  // namespace platform

// The app's own question box: a message over one button, or over two side by side, 280 points wide and
// as tall as the message needs. It is shown through CustomizedAlertAnimation and does not close itself;
// once the animation has begun to dismiss it, its buttons do nothing, so an answer is acted on once.
class QueryPopView : public platform::View {
public:
    static constexpr double kWidth = 280;
    static constexpr double kButtonHeight = 45;

    // Cancel on the left, confirm on the right.
    static std::shared_ptr<QueryPopView> initViewWithContent(const std::string& content,
                                                             const std::string& confirmTitle,
                                                             const std::string& cancelTitle);
    // One button across the width, reporting as cancel.
    static std::shared_ptr<QueryPopView> initViewWithContent(const std::string& content,
                                                             const std::string& cancelTitle);

    const std::function<void()>& cancelClick() const { return cancelClick_; }
    void setCancelClick(std::function<void()> block) { cancelClick_ = std::move(block); }
    const std::function<void()>& confirmClick() const { return confirmClick_; }
    void setConfirmClick(std::function<void()> block) { confirmClick_ = std::move(block); }

    // What the left (or only) button and the right button do.
    void leftClick();
    void rightClick();

    platform::Label& lbContent() const { return *lbContent_; }
    // A 1 x 1 image of the colour: the plain backgrounds of the buttons.
    static std::shared_ptr<platform::Image> imageValueByColor(platform::Color color);

private:
    QueryPopView(const std::string& content, const std::optional<std::string>& confirmTitle,
                 const std::string& cancelTitle);
    double layoutContent(const std::string& content);
    void addButton(platform::View& container, const std::string& title, platform::Rect frame,
                   unsigned autoresizing, void (QueryPopView::*click)());
    bool isGoingAway() const;

    std::shared_ptr<platform::Label> lbContent_;
    std::function<void()> cancelClick_;
    std::function<void()> confirmClick_;
};
