/*
 * Covers an image view with a numbered badge and turns taps into a call to a replaceable block.
 * The constructor builds the first badge, so the later methods can count on one existing; hiding
 * or showing it also updates the empty flag.
 */
#include "ui/CustomImageView.h"

#include "model/GlobalFunction.h"
#include "platform/ui/touch/TapGestureRecognizer.h"

using namespace platform;

CustomImageView::CustomImageView(Rect frame, std::int64_t number) : ImageView(frame) {
    addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) { contentViewClick(); }));
    setNumberLabel(number);
}

// A second number replaces the badge rather than stacking another one on it.
void CustomImageView::setNumberLabel(std::int64_t number) {
    if (BackView_) BackView_->removeFromSuperview();
    BackView_ = std::make_shared<View>(bounds());
    BackView_->layer().setCornerRadius(0);
    BackView_->layer().setBorderWidth(1.5);
    BackView_->layer().setBorderColor(GlobalFunction::getColorFromR(97, 97, 97));
    BackView_->setBackgroundColor(GlobalFunction::getColorFromR(57, 57, 57));
    BackView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(BackView_);

    // The label sits inside the badge, so hiding or removing the badge takes the number along.
    lbNumber_ = std::make_shared<Label>(BackView_->bounds());
    lbNumber_->setFont(Font::boldSystemFont(23));
    lbNumber_->setTextAlignment(TextAlignment::Center);
    lbNumber_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    lbNumber_->setText(std::to_string(number));
    lbNumber_->setBackgroundColor(Color::clear());
    lbNumber_->setTextColor(GlobalFunction::getColorFromR(104, 104, 104));
    BackView_->addSubview(lbNumber_);
    // Renumbering marks the slot empty but leaves the image itself set, under the new badge.
    isEmpty_ = true;
}

void CustomImageView::setBackHidden(bool hidden) {
    BackView_->setHidden(hidden);
    // The flag follows the badge here, whereas setIsEmpty changes the flag alone.
    isEmpty_ = !hidden;
}

void CustomImageView::contentViewClick() {
    if (ClickBlock_) ClickBlock_();
}
