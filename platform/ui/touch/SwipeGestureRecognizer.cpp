#include "platform/ui/touch/SwipeGestureRecognizer.h"

#include <cmath>

namespace platform {

namespace {

// The direction of a movement that is at least twice as long along one axis as along the other; zero for
// one that is too diagonal.
unsigned directionOf(double dx, double dy) {
    if (std::abs(dx) >= 2 * std::abs(dy)) return dx > 0 ? SwipeDirectionRight : SwipeDirectionLeft;
    if (std::abs(dy) >= 2 * std::abs(dx)) return dy > 0 ? SwipeDirectionDown : SwipeDirectionUp;
    return 0;
}

}  // namespace

void SwipeGestureRecognizer::touchBegan(const Touch& touch) {
    if (touches().size() > 1) return setState(GestureState::Failed);
    start_ = touch.screenLocation();
    startTimer(kMaximumDuration, [this] { setState(GestureState::Failed); });
}

void SwipeGestureRecognizer::touchMoved(const Touch& touch) {
    const Point now = touch.screenLocation();
    if (distance(start_, now) < kMinimumDistance) return;
    const unsigned moved = directionOf(now.x - start_.x, now.y - start_.y);
    setState((moved & direction_) != 0 ? GestureState::Ended : GestureState::Failed);
}

}  // namespace platform
