#pragma once
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Button;
class Image;
class ImageView;
}  // namespace platform

// The bar every own-bar screen draws below the top mark: a back button on the left, the title (a label,
// or a view of the screen's own) in the middle and at most one right button.
class CommonNaviBar : public platform::View {
public:
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 44;

    // The bar at (0, 0, 320, 44) with its background and back button.
    static std::shared_ptr<CommonNaviBar> initNaviBar();

    // A string title reuses the plain title label when one shows; a view title replaces it.
    void setTitleString(const std::string& title);
    void setTitleView(std::shared_ptr<platform::View> view);
    const std::string& titleString() const { return titleString_; }
    const std::shared_ptr<platform::View>& titleView() const { return titleView_; }
    bool isShowTitleView() const { return isShowTitleView_; }
    platform::View* currentShowView() const { return currentShowView_.get(); }

    // The right button: always at most one; each call replaces the last.
    void changeNaviRightButtonWithImg(std::shared_ptr<const platform::Image> image, float width,
                                      float height);
    void changeNaviRightButtonImgName(const std::string& imageName);  // at 36 x 36
    void changeNaviHomeState();                                       // "NaviBack" at 44 x 44
    void changeNaviNone();
    platform::Button* currentRightButton() const { return currentRightButton_.get(); }

    void removeBackBtn();
    platform::Button* backButton() const { return backButton_.get(); }

    void setBackClickAction(std::function<void()> action) { backClickAction_ = std::move(action); }
    void setRightClickAction(std::function<void()> action) { rightClickAction_ = std::move(action); }

private:
    CommonNaviBar();
    void showTitle(std::shared_ptr<platform::View> view);

    std::shared_ptr<platform::ImageView> backImg_;
    std::shared_ptr<platform::Button> backButton_;
    std::shared_ptr<platform::Button> currentRightButton_;
    std::shared_ptr<platform::View> currentShowView_;
    std::string titleString_;
    std::shared_ptr<platform::View> titleView_;
    bool isShowTitleView_ = false;
    std::function<void()> backClickAction_;
    std::function<void()> rightClickAction_;
};
