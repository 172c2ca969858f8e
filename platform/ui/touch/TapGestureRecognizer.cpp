/*
 * Counts lifts until the required number is reached, with a timer between taps that fails the
 * gesture when the next touch is late.
 */
#include "platform/ui/touch/TapGestureRecognizer.h"

namespace platform {

void TapGestureRecognizer::touchBegan(const Touch& touch) {
    if (touches().size() > 1) return setState(GestureState::Failed);
    // Left running, the timer from the previous lift would fail this tap midway.
    stopTimer();
    start_ = touch.screenLocation();
}

void TapGestureRecognizer::touchMoved(const Touch& touch) {
    if (distance(start_, touch.screenLocation()) > kAllowableMovement) setState(GestureState::Failed);
}

void TapGestureRecognizer::touchEnded(const Touch&) {
    if (++tapsDone_ >= tapsRequired_) return setState(GestureState::Ended);
    startTimer(kMaximumTapInterval, [this] { setState(GestureState::Failed); });
}

}  // namespace platform
