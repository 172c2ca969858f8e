/*
 * Slides a subclass's container view up over a dimming layer and back down again. showInView ties
 * the sheet to its parent, adds the layer and then the container above it, and animates both. hide
 * runs the reverse animation, and its completion calls removeFrom, which undoes the ties. The
 * beenShow_ flag separates the two: it turns true only when the slide-in completes.
 */
#include "ui/ZelSlidingSheet.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/view/View.h"
#include "ui/ViewCategory.h"

#include <cstdint>
#include <utility>

using namespace platform;

ZelSlidingSheet::ZelSlidingSheet(double slideDuration) : slideDuration_(slideDuration) {}

ZelSlidingSheet::~ZelSlidingSheet() = default;

const std::shared_ptr<View>& ZelSlidingSheet::overLayView() {
    if (!overLayView_) {
        overLayView_ = std::make_shared<View>();
        overLayView_->setBackgroundColor({0, 0, 0, 1});
        overLayView_->setAlpha(0);
        overLayView_->setAutoresizingMask(AutoresizingAll);
        // The sheet owns the layer, so a strong pointer in the layer's tap action would keep both
        // alive in a cycle.
        setBackdropTapAction(*overLayView_, [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->overlayTapAction();
        });
    }
    return overLayView_;
}

void ZelSlidingSheet::showInView(View& parent) {
    if (!containerView_) return;  // the class-wide holder has no views to show
    // The view it shows in keeps the sheet: a sheet still open when its screen goes (or the app exits)
    // goes with it, where a sheet owning itself would outlive everything.
    parent.setAssociatedObject(this, shared_from_this());
    holdOnHolder(true);
    tempParentView_ = parent.weak_from_this();
    const double parentHeight = parent.frame().height();
    const auto& overlay = overLayView();
    overlay->setAlpha(0);
    overlay->setFrame(parent.bounds());
    parent.addSubview(overlay);
    Rect frame = containerView_->frame();
    // The container starts with its top on the parent's bottom edge and rises by its own height:
    // with a parent 568 high and a container 260 high, y goes from 568 to 308.
    frame.origin = {0, parentHeight};
    containerView_->setFrame(frame);
    parent.addSubview(containerView_);
    ViewAnimation::animate(
        slideDuration_,
        [&] {
            overlay->setAlpha(kDimAlpha);
            containerView_->setFrame(frame.offsetBy(0, -frame.height()));
        },
        [weak = weak_from_this()](bool) {
            // Until this runs, hide returns at once, so a tap on the layer during the slide-in
            // does nothing.
            if (const auto self = weak.lock()) self->beenShow_ = true;
        });
}

void ZelSlidingSheet::hide() {
    if (!beenShow_) return;
    const std::weak_ptr<View> weakParent = std::exchange(tempParentView_, {});
    const auto parent = weakParent.lock();
    // With the parent gone, the container's own bottom edge stands in for the parent's height, so
    // it still moves down by its full height.
    const double parentHeight = parent ? parent->frame().height() : containerView_->frame().maxY();
    // A second hide during the slide-out must not start another one.
    beenShow_ = false;
    ViewAnimation::animate(
        slideDuration_,
        [&] {
            Rect frame = containerView_->frame();
            frame.origin.y = parentHeight;
            containerView_->setFrame(frame);
            overLayView_->setAlpha(0);
        },
        [self = shared_from_this(), weakParent](bool) { self->removeFrom(weakParent.lock().get()); });
}

// Both the holder and the parent may let go of the sheet here; the completion block that calls
// this still holds it until the call returns.
void ZelSlidingSheet::removeFrom(View* parent) {
    containerView_->removeFromSuperview();
    overLayView_->removeFromSuperview();
    holdOnHolder(false);
    if (parent) parent->setAssociatedObject(this, nullptr);
}

std::shared_ptr<const Image> ZelSlidingSheet::imageValueByColor(Color color) {
    // Colour channels are multiplied by alpha and rounded, then packed as alpha, red, green, blue
    // from the top byte. Pure red at alpha 0.5 gives 128 for both alpha and red, so the pixel is
    // 0x80800000.
    const auto channel = [&](double value) { return std::uint32_t(value * color.alpha * 255 + 0.5); };
    const std::uint32_t pixel = std::uint32_t(color.alpha * 255 + 0.5) << 24 | channel(color.red) << 16 |
                                channel(color.green) << 8 | channel(color.blue);
    return Image::fromPixels(1, 1, {pixel});
}
