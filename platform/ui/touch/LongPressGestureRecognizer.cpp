/*
 * Starts a timer at touch-down and begins the press when it fires, so a finger needs no further
 * event to be recognised.
 */
#include "platform/ui/touch/LongPressGestureRecognizer.h"

namespace platform {

void LongPressGestureRecognizer::touchBegan(const Touch& touch) {
    // A second finger fails a press still waiting and cancels one already begun.
    if (touches().size() > 1)
        return setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Cancelled);
    start_ = touch.screenLocation();
    startTimer(minimumPressDuration_, [this] { setState(GestureState::Began); });
}

void LongPressGestureRecognizer::touchMoved(const Touch& touch) {
    // Once begun, the press follows the finger however far it goes.
    if (state() != GestureState::Possible) return setState(GestureState::Changed);
    if (distance(start_, touch.screenLocation()) > kAllowableMovement) setState(GestureState::Failed);
}

// Lifting too early is no long press; lifting after it began ends it.
void LongPressGestureRecognizer::touchEnded(const Touch&) {
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

}  // namespace platform
