/*
 * Dresses the platform wheel with a selection bar and column lines of its own. A layout pass lets
 * the base class arrange its parts first, then lays the bar and the lines over them. The bar is
 * kept between passes, while the lines are built anew, since they follow the component count and
 * the width.
 */
#include "ui/ZelFlatPicker.h"

#include "platform/ui/view/GradientLayer.h"

using namespace platform;

namespace {

const Color kPickerBarColor{0.5, 0.5, 0.5, 0.5};

std::shared_ptr<View> makeColumnSeparator(Rect frame) {
    auto separator = std::make_shared<View>(frame);
    separator->setBackgroundColor(Color::clear());
    separator->setUserInteractionEnabled(false);
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setFrame(separator->bounds());
    // Clear at both ends and strongest in the middle, so the line fades out towards top and
    // bottom.
    gradient->setColors({Color::clear(), Color::white(0.65, 0.3), Color::white(0.66, 0.8),
                         Color::white(0.65, 0.3), Color::clear()});
    separator->layer().addSublayer(gradient);
    return separator;
}

}  // namespace

ZelFlatPicker::ZelFlatPicker(Rect frame) : PickerView(frame) {
    setBackgroundColor({1, 1, 1, 1});
    setShowsSelectionIndicator(true);
}

void ZelFlatPicker::setSectionBarInnerView(std::shared_ptr<View> view) {
    // The old view has to leave the bar before its pointer is replaced; passing null then leaves
    // the bar empty.
    if (sectionBarInnerView_) sectionBarInnerView_->removeFromSuperview();
    sectionBarInnerView_ = std::move(view);
    placeInnerView();
}

void ZelFlatPicker::setSectionBarInnerViewOffset(double offset) {
    sectionBarInnerViewOffset_ = offset;
    placeInnerView();
}

void ZelFlatPicker::layoutSubviews() {
    PickerView::layoutSubviews();
    for (const auto& separator : splitsColBarList_) separator->removeFromSuperview();
    splitsColBarList_.clear();
    // The wheel's own thin selection lines are the chrome this wheel does without.
    if (View* indicator = selectionIndicatorView()) indicator->setHidden(true);
    placeSelectionBar();
    placeColumnSeparators();
}

void ZelFlatPicker::placeSelectionBar() {
    if (!vNewSection_) {
        vNewSection_ = std::make_shared<View>();
        vNewSection_->setBackgroundColor(kPickerBarColor);
        vNewSection_->setClipsToBounds(true);
        vNewSection_->setUserInteractionEnabled(false);
    }
    const Rect wheel = bounds();
    // The default 300 by 40 bar in a 320 by 180 wheel starts at (10, 70). Its size setters only
    // store the number, so a change shows from the next layout.
    vNewSection_->setFrame(Rect::make((wheel.width() - selectionBarWidth_) * 0.5,
                                      (wheel.height() - selectionBarHeight_) * 0.5, selectionBarWidth_,
                                      selectionBarHeight_));
    vNewSection_->layer().setCornerRadius(selectionBarHeight_ / 2);
    addSubview(vNewSection_);  // in front of the wheels, every layout
    placeInnerView();
}

void ZelFlatPicker::placeInnerView() {
    // Before the first layout there is no bar; the view waits in its member until
    // placeSelectionBar() calls here.
    if (!vNewSection_ || !sectionBarInnerView_) return;
    const Rect bar = vNewSection_->bounds();
    const Size size = sectionBarInnerView_->frame().size;
    // The view keeps its size: 40 by 20 on a 300 by 40 bar with offset 5 lands at (135, 10).
    sectionBarInnerView_->setFrame(Rect::make((bar.width() - size.width) / 2 + sectionBarInnerViewOffset_,
                                              (bar.height() - size.height) / 2, size.width, size.height));
    vNewSection_->addSubview(sectionBarInnerView_);
}

void ZelFlatPicker::placeColumnSeparators() {
    const int components = numberOfComponents();
    const Rect wheel = bounds();
    // Three components in a 300 wide wheel give lines at 100 and 200; with one or none the loop,
    // and its division, is skipped.
    for (int k = 1; k < components; ++k) {
        auto separator =
            makeColumnSeparator(Rect::make(wheel.width() / components * k, 0, 1, wheel.height()));
        addSubview(separator);
        splitsColBarList_.push_back(std::move(separator));
    }
}
