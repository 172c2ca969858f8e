/*
 * Divides the present distance between the first two fingers by a starting distance to get the
 * scale, which is updated even before the pinch begins.
 */
#include "platform/ui/touch/PinchGestureRecognizer.h"

#include <cmath>

namespace platform {

void PinchGestureRecognizer::setScale(double scale) {
    // The negated test also turns away NaN, which would otherwise spoil the start distance.
    if (!(scale > 0) || !std::isfinite(scale)) return;
    scale_ = scale;
    // Fingers 200 points apart set to scale 2 give a start of 100, so spreading them to 300 gives
    // 3.
    if (touches().size() >= 2) startDistance_ = fingerDistance() / scale;
}

void PinchGestureRecognizer::touchBegan(const Touch&) {
    if (touches().size() == 2) startDistance_ = fingerDistance();
}

void PinchGestureRecognizer::touchMoved(const Touch&) {
    if (touches().size() < 2 || startDistance_ <= 0) return;
    const double now = fingerDistance();
    scale_ = now / startDistance_;
    if (state() != GestureState::Possible) return setState(GestureState::Changed);
    if (std::abs(now - startDistance_) > kHysteresis) setState(GestureState::Began);
}

// A pinch ends when either of its two fingers lifts; one that never began fails.
void PinchGestureRecognizer::touchEnded(const Touch&) {
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

double PinchGestureRecognizer::fingerDistance() const {
    return distance(touches()[0]->screenLocation(), touches()[1]->screenLocation());
}

}  // namespace platform
