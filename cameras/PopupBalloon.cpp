/*
 * Wraps a content view in a rounded, shadowed body with a pointer below it, and shows it over a
 * host view at a given point. Presenting puts a backdrop under the balloon to catch outside
 * touches; dismissing takes the backdrop away, fades or removes the balloon and tells the owner.
 * The backdrop's existence is also the record of being presented.
 */
#include "cameras/PopupBalloon.h"

#include "model/GlobalFunction.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/Palette.h"
#include "ui/ViewCategory.h"

#include <algorithm>

using namespace platform;

PopupBalloon::PopupBalloon(std::shared_ptr<View> content) : content_(std::move(content)) {
    // The content's size is read once, here, so the content has to be filled and sized before it
    // is wrapped.
    const Size inner = content_->bounds().size;
    const Size outer{inner.width + 2 * kPadding, inner.height + 2 * kPadding};
    setFrame(Rect::make(0, 0, outer.width, outer.height + kPointerHeight));
    body_ = std::make_shared<View>(Rect{{0, 0}, outer});
    body_->setBackgroundColor(Palette::formGround());
    body_->layer().setCornerRadius(8);
    body_->layer().setShadowColor(Color{0, 0, 0, 1});
    body_->layer().setShadowOpacity(0.35);
    body_->layer().setShadowOffset(Size{0, 2});
    body_->layer().setShadowRadius(4);
    content_->setFrame(Rect{{kPadding, kPadding}, inner});
    body_->addSubview(content_);
    pointer_ = std::make_shared<ImageView>(imageNamed(kPointerImage));
    addSubview(body_);
    addSubview(pointer_);
}

void PopupBalloon::presentPointingAt(Point point, View& inView, bool animated) {
    backdrop_ = std::make_shared<View>(inView.bounds());
    setBackdropTapAction(*backdrop_, [this] { dismiss(true); });
    inView.addSubview(backdrop_);
    const double w = bounds().width(), h = bounds().height();
    // Centres the balloon on the point, then keeps it 4 inside the host. In a host 320 wide, a
    // balloon 302 wide aimed at 250 moves from 99 to 14, and the pointer goes to 226, so its
    // middle is still at 250. The inner max keeps the clamp's bounds in order when the balloon is
    // wider than the host.
    const double left = std::clamp(point.x - w / 2, 4.0, std::max(4.0, inView.bounds().width() - w - 4));
    setFrame(Rect::make(left, point.y - h, w, h));
    const double pointerWidth = 2 * kPointerHeight;
    const double pointerLeft = std::clamp(point.x - left - pointerWidth / 2, 8.0, w - 8 - pointerWidth);
    pointer_->setFrame(Rect::make(pointerLeft, h - kPointerHeight, pointerWidth, kPointerHeight));
    // Added after the backdrop, so the balloon lies above it and touches on the balloon do not
    // reach it.
    inView.addSubview(shared_from_this());
    if (!animated) return;
    setAlpha(0);
    GlobalFunction::proccessAnimation([this] { setAlpha(1); }, float(kAnimationDuration));
}

void PopupBalloon::dismiss(bool animated) {
    // A second call, for instance during the fade, stops here and is not reported again.
    if (!backdrop_) return;
    backdrop_->removeFromSuperview();
    backdrop_.reset();
    // Holds the balloon alive through the fade and the callback, in which the owner may let go of
    // it.
    const auto self = std::static_pointer_cast<PopupBalloon>(shared_from_this());
    if (animated) {
        GlobalFunction::proccessAnimation([this] { setAlpha(0); }, float(kAnimationDuration),
                                          [self] { self->removeFromSuperview(); });
    } else {
        removeFromSuperview();
    }
    if (onDismissed) onDismissed(*this);
}
