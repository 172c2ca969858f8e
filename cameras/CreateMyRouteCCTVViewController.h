#pragma once
#include "platform/ui/controller/AlertViewDelegate.h"
#include "ui/CommonController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class AlertView;
class Button;
class Image;
}  // namespace platform
class CreateMyRouteCCTVView;
class EtyMyRoute;

// The camera step of the route editor: it hosts the camera picker and saves the route with the
// chosen cameras in slot order. Back asks whether to save first.
class CreateMyRouteCCTVViewController : public CommonController, public platform::AlertViewDelegate {
public:
    static constexpr double kSaveButtonWidth = 56;
    static constexpr double kSaveButtonHeight = 28;
    static constexpr size_t kNameStepIndex = 2;  // home page, the opening screen, then the name step

    static std::shared_ptr<CreateMyRouteCCTVViewController> inits();  // a new route
    // The route's cameras; the pictures go with its cameras by position.
    static std::shared_ptr<CreateMyRouteCCTVViewController> initsFromEdit(
        std::shared_ptr<EtyMyRoute> route, const std::vector<std::shared_ptr<const platform::Image>>& images);
    ~CreateMyRouteCCTVViewController() override;

    void backAction() override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;
    void commitClick();
    void naviSearchClick() override;
    void changeStyleType(int styleType) { styleType_ = styleType; }

    void setMyRouteName(std::string name) { myRouteName = std::move(name); }
    std::optional<std::string> myRouteName;
    std::shared_ptr<EtyMyRoute> attachMyRoute;
    std::function<void()> changeRouteCompleted;
    std::function<void()> addRouteCompleted;

    const std::shared_ptr<CreateMyRouteCCTVView>& contentV() const { return contentV_; }
    const std::shared_ptr<platform::Button>& saveButton() const { return saveButton_; }
    bool isModify() const { return isModify_; }
    int styleType() const { return styleType_; }

private:
    CreateMyRouteCCTVViewController() = default;
    static std::shared_ptr<CreateMyRouteCCTVViewController> make(const std::string& title, bool modify);
    void addSaveBtn();
    void askToSave();
    void saveChanged(const std::shared_ptr<EtyMyRoute>& route);
    void saveNew(const std::shared_ptr<EtyMyRoute>& route);
    void showSaved(const std::shared_ptr<EtyMyRoute>& route, const char* toast);
    void leaveWithoutSaving();

    std::shared_ptr<CreateMyRouteCCTVView> contentV_;
    std::shared_ptr<platform::Button> saveButton_;
    std::shared_ptr<platform::AlertView> saveQuestion_;
    bool isModify_ = false;
    int styleType_ = 0;
};
