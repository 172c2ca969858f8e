/*
 * Sizes a spinning sign by its style, shows or hides it as it starts and stops, and works out the
 * leading spoke from the time since the start. No frames are counted, so the spoke is right
 * whenever it is asked for.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/core/RunLoop.h"

#include <cmath>

namespace platform {

namespace {

Size sizeFor(ActivityIndicatorStyle style) {
    const double side = style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20;
    return {side, side};
}

}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : ActivityIndicatorView(Rect{{}, sizeFor(style)}, style) {}

ActivityIndicatorView::ActivityIndicatorView(Rect frame, ActivityIndicatorStyle style)
    : View(frame), style_(style) {
    setHidden(hidesWhenStopped_);
}

Color ActivityIndicatorView::color() const {
    return style_ == ActivityIndicatorStyle::Gray ? Color::white(0.5, 1) : Color::white(1, 1);
}

void ActivityIndicatorView::startAnimating() {
    // A second start keeps the first start time, so the spokes do not jump.
    if (animating_) return;
    animating_ = true;
    startTime_ = RunLoop::main().now();
    if (hidesWhenStopped_) setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (!animating_) setHidden(hides);  // the sign shows at rest once it no longer hides
}

int ActivityIndicatorView::leadingSpoke() const {
    if (!animating_) return 0;
    const double turns = RunLoop::main().now() - startTime_;  // one turn a second
    // At 0.25 seconds this is a quarter of the spokes, rounded down; the remainder brings it back
    // to 0 after each full turn.
    return int(std::floor(turns * kSpokeCount)) % kSpokeCount;
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    return sizeFor(style_);
}

}  // namespace platform
