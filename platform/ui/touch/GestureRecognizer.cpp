/*
 * Follows the touches of one gesture, hands each phase to the subclass's handler and keeps the
 * centre of the touches as the gesture's location. Handlers ask for a new state through setState,
 * which goes to TouchDispatcher; only the reset writes the state here. Once a gesture is finished
 * or pending, touches are still tracked but the handlers are no longer called, until
 * resetToPossible clears everything for the next one.
 */
#include "platform/ui/touch/GestureRecognizer.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/touch/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

namespace platform {

GestureRecognizer::GestureRecognizer(Action action) : action_(std::move(action)) {}

GestureRecognizer::~GestureRecognizer() {
    stopTimer();
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) TouchDispatcher::shared().withdraw(*this);
}

void GestureRecognizer::detachFromView() {
    view_ = nullptr;
    TouchDispatcher::shared().withdraw(*this);
}

// Each predicate gets its own recogniser as the first argument, so the second call swaps the two.
bool GestureRecognizer::recognizesSimultaneouslyWith(const GestureRecognizer& other) const {
    const auto asks = [](const GestureRecognizer& a, const GestureRecognizer& b) {
        return a.shouldRecognizeSimultaneously_ && a.shouldRecognizeSimultaneously_(a, b);
    };
    return asks(*this, other) || asks(other, *this);
}

// Held weakly, so two recognisers that name each other do not keep each other alive. Null and the
// recogniser itself are ignored.
void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
    if (other && other.get() != this) requiredToFail_.push_back(other);
}

// A required recogniser that has been destroyed locks to null, which equals no address, so it is
// no longer waited for.
bool GestureRecognizer::mustWaitFor(const GestureRecognizer& other) const {
    return std::any_of(requiredToFail_.begin(), requiredToFail_.end(),
                       [&](const auto& weak) { return weak.lock().get() == &other; });
}

// The phone ends a gesture whose touches the system took away; one that had not begun simply fails.
void GestureRecognizer::touchCancelled(const Touch&) {
    setState(state_ == GestureState::Possible ? GestureState::Failed : GestureState::Cancelled);
}

void GestureRecognizer::setState(GestureState state) {
    TouchDispatcher::shared().requestState(*this, state);
}

void GestureRecognizer::startTimer(double seconds, std::function<void()> fire) {
    stopTimer();
    // The destructor and every reset stop the timer, so `this` is alive whenever it fires.
    timer_ = RunLoop::main().performAfterDelay(seconds, [this, fire = std::move(fire)] {
        // Cleared before the callback runs, so the callback can start a new timer without
        // cancelling the one now firing, and the new id is not wiped afterwards.
        timer_.reset();
        // The callback may release the last owner; this reference keeps the recogniser alive until
        // the dispatcher has settled.
        const auto keepAlive = weak_from_this().lock();
        fire();
        TouchDispatcher::shared().settle();
    });
}

void GestureRecognizer::stopTimer() {
    if (timer_) RunLoop::main().cancel(*timer_);
    timer_.reset();
}

bool GestureRecognizer::isFinished() const {
    return state_ == GestureState::Ended || state_ == GestureState::Cancelled ||
           state_ == GestureState::Failed;
}

double GestureRecognizer::distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

bool GestureRecognizer::acceptsNewTouch() const {
    return enabled_ && view_ && !pending_ && !isFinished();
}

bool GestureRecognizer::tracks(const Touch& touch) const {
    return std::any_of(touches_.begin(), touches_.end(), [&](const auto& t) { return t.get() == &touch; });
}

void GestureRecognizer::receive(const std::shared_ptr<const Touch>& touch) {
    const TouchPhase phase = touch->phase();
    if (phase == TouchPhase::Began) touches_.push_back(touch);
    // Touches join only when they begin, so after a reset the later moves and the lift of an old
    // touch are dropped here.
    if (!tracks(*touch)) return;
    updateLocation();
    if (!isFinished() && !pending_) {
        switch (phase) {
            case TouchPhase::Began:
                touchBegan(*touch);
                break;
            case TouchPhase::Moved:
                touchMoved(*touch);
                break;
            case TouchPhase::Ended:
                touchEnded(*touch);
                break;
            case TouchPhase::Cancelled:
                touchCancelled(*touch);
                break;
        }
    }
    // Removed only after the handler, and the location is not recomputed: with touches at x 10 and
    // 30, lifting one leaves the centre at 20 until the next tracked event.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) std::erase(touches_, touch);
}

void GestureRecognizer::updateLocation() {
    // Keeps the last location and avoids dividing by zero.
    if (touches_.empty()) return;
    Point sum;
    for (const auto& touch : touches_) {
        sum.x += touch->screenLocation().x;
        sum.y += touch->screenLocation().y;
    }
    location_ = {sum.x / double(touches_.size()), sum.y / double(touches_.size())};
}

void GestureRecognizer::runAction() {
    if (!action_) return;
    const auto action = action_;  // the action may replace itself
    action(*this);
}

// Runs no action. The subclass's hook comes last, when the timer, state and touches are already
// cleared.
void GestureRecognizer::resetToPossible() {
    stopTimer();
    state_ = GestureState::Possible;
    pending_.reset();
    touches_.clear();
    inPlay_ = false;
    resetGesture();
}

}  // namespace platform
