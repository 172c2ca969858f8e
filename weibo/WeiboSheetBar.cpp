/*
 * Builds a fixed 320 by 64 bar once, in the constructor, stacking background, title and buttons in
 * that order so the later views lie on top. Callers attach their own actions through the public
 * button pointers.
 */
#include "weibo/WeiboSheetBar.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"

using namespace platform;

namespace {

// Only x differs between the titled buttons: 8 on the left and 258 on the right both leave an
// 8-point margin, since 258 + 54 = 312 of 320.
std::shared_ptr<Button> barButton(const std::string& title, double x) {
    auto button = std::make_shared<Button>(Rect::make(x, 27, 54, 30));
    button->setTitle(title);
    button->setTitleFont(Font::systemFont(15));
    button->setTitleColor(Color{1, 1, 1, 1});
    button->setTitleColor(Color::white(0.75, 1), ControlStateDisabled);
    button->setBackgroundImage(imageNamed("TabSelected"));
    return button;
}

// The app's back arrow, where the other screens' bars have theirs.
std::shared_ptr<Button> backButton() {
    auto button = std::make_shared<Button>(Rect::make(5, 24, 36, 36));
    button->setImage(imageNamed("imgControllerBack"));
    return button;
}

}  // namespace

WeiboSheetBar::WeiboSheetBar(const std::string& title, const std::string& leftTitle,
                             const std::string& rightTitle) {
    view = std::make_shared<View>(Rect::make(0, 0, 320, kHeight));
    view->setAutoresizingMask(AutoresizingFlexibleWidth);
    auto background = std::make_shared<ImageView>(imageNamed("weiboSheetBar"));
    background->setFrame(view->bounds());
    view->addSubview(background);
    // Spans 70 to 250, clear of the left button's end at 62 and the right one's start at 258.
    auto label = std::make_shared<Label>(Rect::make(70, 20, 180, 44));
    label->setText(title);
    label->setFont(Font::boldSystemFont(18));
    label->setTextColor(Color{1, 1, 1, 1});
    label->setTextAlignment(TextAlignment::Center);
    view->addSubview(label);
    leftButton = leftTitle.empty() ? backButton() : barButton(leftTitle, 8);
    leftButton->setBackTarget(true);
    view->addSubview(leftButton);
    // Leaves rightButton null, so callers must check it before use.
    if (rightTitle.empty()) return;
    rightButton = barButton(rightTitle, 258);
    view->addSubview(rightButton);
}
