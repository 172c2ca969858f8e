/*
 * Lays out a bar of three layers: a stretched background picture, one title view above it, and the
 * buttons. Both kinds of title go through showTitle, which swaps the view in the middle, and each
 * right-button request ends in changeNaviRightButtonWithImg, which drops the old button first.
 * Taps run callbacks that are looked up at tap time, so the owner may set or replace them after
 * the buttons exist.
 */
#include "ui/CommonNaviBar.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/ViewFrame.h"

#include <typeinfo>

using namespace platform;

namespace {

// The back button ends at 5 + 36 = 41, so the title starts 5 beyond it; on a 320 wide bar the
// label is 320 - 2 * 46 = 228 wide.
constexpr double kTitleInset = 46;  // the title keeps clear of the back and right buttons
constexpr double kRightMargin = 5;

}  // namespace

CommonNaviBar::CommonNaviBar() : View(Rect::make(0, 0, kWidth, kHeight)) {}

std::shared_ptr<CommonNaviBar> CommonNaviBar::initNaviBar() {
    std::shared_ptr<CommonNaviBar> bar(new CommonNaviBar());
    bar->setClipsToBounds(true);
    bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleBottomMargin);

    bar->backImg_ = std::make_shared<ImageView>(bar->bounds());
    bar->backImg_->setImage(imageNamed("NaviBar3"));
    bar->backImg_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    bar->addSubview(bar->backImg_);

    bar->backButton_ = std::make_shared<Button>(Rect::make(5, 4, 36, 36));
    bar->backButton_->setImage(imageNamed("imgControllerBack"));
    bar->backButton_->setBackTarget(true);
    bar->backButton_->setAutoresizingMask(AutoresizingFlexibleRightMargin);
    // The bar owns this button, so a strong capture of the bar in the button's handler would be a
    // cycle that keeps both alive.
    bar->backButton_->addTarget(bar.get(), ControlEventTouchUpInside, [weak = std::weak_ptr(bar)](Control&) {
        if (auto self = weak.lock(); self && self->backClickAction_) self->backClickAction_();
    });
    bar->addSubview(bar->backButton_);
    return bar;
}

void CommonNaviBar::setTitleString(const std::string& title) {
    titleString_ = title;
    isShowTitleView_ = false;
    // Only a label of exactly the label class is the bar's own title label; a screen's view that happens
    // to be a label subclass is replaced.
    if (currentShowView_ && typeid(*currentShowView_) == typeid(Label)) {
        static_cast<Label&>(*currentShowView_).setText(title);
        return;
    }
    auto label =
        std::make_shared<Label>(Rect::make(kTitleInset, 0, width(*this) - 2 * kTitleInset, height(*this)));
    label->setAutoresizingMask(AutoresizingFlexibleWidth);
    label->setBackgroundColor(Color::clear());
    label->setFont(Font::boldSystemFont(20));
    label->setTextColor(Color{1, 1, 1, 1});
    label->setTextAlignment(TextAlignment::Center);
    label->setText(title);
    showTitle(std::move(label));
}

void CommonNaviBar::setTitleView(std::shared_ptr<View> view) {
    isShowTitleView_ = true;
    titleView_ = view;
    // A null view empties the middle of the bar, yet isShowTitleView stays true until a string
    // title is set.
    if (!view) {
        if (currentShowView_) currentShowView_->removeFromSuperview();
        currentShowView_ = nullptr;
        return;
    }
    // Centring reads the view's present size, so it must be sized before it is passed in: a 100 x
    // 30 view on a 320 x 44 bar lands at (110, 7).
    setOrigin(*view, {(width(*this) - width(*view)) * 0.5, (height(*this) - height(*view)) * 0.5});
    view->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                              AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    showTitle(std::move(view));
}

void CommonNaviBar::showTitle(std::shared_ptr<View> view) {
    if (currentShowView_) currentShowView_->removeFromSuperview();
    // Inserting just above the background, not on top, keeps the title beneath the buttons.
    insertSubviewAbove(view, backImg_.get());
    currentShowView_ = std::move(view);
}

void CommonNaviBar::changeNaviRightButtonWithImg(std::shared_ptr<const Image> image, float buttonWidth,
                                                 float buttonHeight) {
    changeNaviNone();
    // A 36 x 36 button on a 320 wide bar gets x = 320 - 36 - 5 = 279 and y = (44 - 36) * 0.5 = 4;
    // the flexible left margin then holds it to the right edge.
    auto button =
        std::make_shared<Button>(Rect::make(width(*this) - buttonWidth - kRightMargin,
                                            (kHeight - buttonHeight) * 0.5, buttonWidth, buttonHeight));
    button->setBackgroundImage(std::move(image));
    button->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    button->addTarget(this, ControlEventTouchUpInside, [this](Control&) {
        if (rightClickAction_) rightClickAction_();
    });
    addSubview(button);
    currentRightButton_ = std::move(button);
}

void CommonNaviBar::changeNaviRightButtonImgName(const std::string& imageName) {
    changeNaviRightButtonWithImg(imageNamed(imageName), 36, 36);
}

void CommonNaviBar::changeNaviHomeState() {
    changeNaviRightButtonWithImg(imageNamed("NaviBack"), 44, 44);
}

// The right-click action is left in place, so a button added later runs the same one.
void CommonNaviBar::changeNaviNone() {
    if (!currentRightButton_) return;
    currentRightButton_->removeFromSuperview();
    currentRightButton_ = nullptr;
}

// Only detaches the button: backButton_ still holds it, so backButton() does not become null.
void CommonNaviBar::removeBackBtn() {
    if (backButton_) backButton_->removeFromSuperview();
}
