/*
 * Runs a pop-up's life as a chain of view animations, each step started by the completion of the
 * one before: grow, shrink back, settle, and later fade and remove. Each step fetches the
 * presented view again through a weak pointer, so a view released midway ends the bounce quietly.
 * The flags isPoped_ and dismissing_ decide whether a dismissal may start. The overlay is built on
 * first need and then shared by showing, fading and removal.
 */
#include "ui/CustomizedAlertAnimation.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/View.h"
#include "ui/CustomizedAlertAnimationDelegate.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"

using platform::AffineTransform;
using platform::View;
using platform::ViewAnimation;

namespace {

// Nearly nothing, yet not zero, so the scaled transform can still be inverted.
constexpr double kPoppedScale = 0.001;
constexpr double kOvershootScale = 1.04;
constexpr double kUndershootScale = 0.9;

// Only the address matters: it is the key under which a view stores its presenter.
const char kPresenterKey = 0;

AffineTransform scaledBy(const AffineTransform& base, double scale) {
    return base.scaled(scale, scale);
}

}  // namespace

std::shared_ptr<CustomizedAlertAnimation> CustomizedAlertAnimation::initCustomizedAlertAnimationWithUIview(
    const std::shared_ptr<View>& view) {
    // The constructor is private, so std::make_shared cannot reach it. The result is non-null even
    // when the view is refused, and showing then does nothing.
    std::shared_ptr<CustomizedAlertAnimation> presenter(new CustomizedAlertAnimation);
    if (view && !view->superview()) presenter->view_ = view;
    return presenter;
}

std::shared_ptr<CustomizedAlertAnimation> CustomizedAlertAnimation::presenterOf(const View& view) {
    return view.associatedObject<CustomizedAlertAnimation>(&kPresenterKey);
}

std::shared_ptr<View> CustomizedAlertAnimation::overLayWindowView() {
    if (!overlay_) {
        overlay_ = std::make_shared<View>(platform::Screen::mainBounds());
        overlay_->setBackgroundColor({0, 0, 0, 1});
        overlay_->setAlpha(0);
        // The presenter owns the overlay, so a strong capture here could keep both alive in a
        // cycle. The ban flag is read at each tap, so a later show can change it.
        setTapAction(*overlay_, [weak = weak_from_this()](platform::GestureRecognizer*) {
            const auto self = weak.lock();
            if (self && !self->banBackClickDismiss_) self->overlayClickAction();
        });
    }
    return overlay_;
}

void CustomizedAlertAnimation::showAlertWithParentView(View& parent, float offsetTop,
                                                       bool banBackClickDismiss) {
    const auto shown = view();
    if (!shown) return;
    banBackClickDismiss_ = banBackClickDismiss;
    // A finished dismissal leaves this set, which would block dismissing after another show.
    dismissing_ = false;
    const float parentWidth = static_cast<float>(parent.bounds().width());
    const float parentHeight = static_cast<float>(parent.bounds().height());
    // In a 320 by 480 parent, a 240 by 160 box with offsetTop -20 lands at x 40 and y -20 + 160 =
    // 140.
    setOrigin(*shown,
              {(parentWidth - width(*shown)) * 0.5f, offsetTop + (parentHeight - height(*shown)) * 0.5f});
    const auto overlay = overLayWindowView();
    overlay->setFrame(parent.bounds());
    setFullAdjust(*overlay);
    // The overlay goes in first so that the box lies above it.
    parent.addSubview(overlay);
    parent.addSubview(shown);
    // The view holds the presenter strongly while view_ is weak, so the two form no cycle.
    shown->setAssociatedObject(&kPresenterKey, shared_from_this());
    showAlertAnimation();
}

void CustomizedAlertAnimation::showAlertAnimation() {
    const auto shown = view();
    if (!shown) return;
    const auto overlay = overLayWindowView();
    shown->setTransform(scaledBy(transformForOrientation(), kPoppedScale));
    ViewAnimation::animate(
        kGrowDuration,
        [&] {
            shown->setTransform(scaledBy(transformForOrientation(), kOvershootScale));
            overlay->setAlpha(kOverlayAlpha);
        },
        [self = shared_from_this()](bool) { self->shrinkBack(); });
}

void CustomizedAlertAnimation::shrinkBack() {
    const auto shown = view();
    if (!shown) return;
    ViewAnimation::animate(
        kShrinkDuration, [&] { shown->setTransform(scaledBy(transformForOrientation(), kUndershootScale)); },
        [self = shared_from_this()](bool) { self->settle(); });
}

// The box counts as shown from here on: set before telling the delegate, so a delegate may dismiss at once.
void CustomizedAlertAnimation::settle() {
    const auto shown = view();
    if (!shown) return;
    // Nothing waits for this step: the flag and the delegate call follow as soon as it is started,
    // about 0.28 s into the bounce.
    ViewAnimation::animate(kSettleDuration, [&] { shown->setTransform(transformForOrientation()); });
    isPoped_ = true;
    if (delegate_) delegate_->showCustomizedAlertAnimationIsOverWithUIView(*shown);
}

void CustomizedAlertAnimation::dismissAlertAnimation() {
    if (!isPoped_ || dismissing_) return;
    dismissing_ = true;
    const auto shown = view();
    const auto overlay = overLayWindowView();
    ViewAnimation::animate(
        kFadeDuration,
        [&] {
            // The view may be gone by now; the overlay still fades and the end block still runs.
            if (shown) shown->setAlpha(0);
            overlay->setAlpha(0);
        },
        [self = shared_from_this()](bool) { self->finishDismissal(); });
}

void CustomizedAlertAnimation::finishDismissal() {
    const auto shown = view();
    // Told before the removal, while the view is still in its parent.
    if (shown && delegate_) delegate_->dismissCustomizedAlertAnimationIsOverWithUIView(*shown);
    if (shown) shown->removeFromSuperview();
    overLayWindowView()->removeFromSuperview();
    // Calls a copy, so the block may replace dismissEnd_ while it runs.
    if (const auto end = dismissEnd_) end();
}

void CustomizedAlertAnimation::overlayClickAction() {
    dismissAlertAnimation();
}
