#pragma once
#include <memory>
#include <string>

namespace platform {
class Button;
class View;
}  // namespace platform

// The bar across the top of the modal Weibo screens: the title between a left and an optional right
// text button, below the 20-point status strip.
class WeiboSheetBar {
public:
    static constexpr double kHeight = 64;

    // An empty left title gives the back arrow of every screen's bar instead of a titled button.
    WeiboSheetBar(const std::string& title, const std::string& leftTitle, const std::string& rightTitle = {});

    std::shared_ptr<platform::View> view;
    std::shared_ptr<platform::Button> leftButton;
    std::shared_ptr<platform::Button> rightButton;  // null without a right title
};
