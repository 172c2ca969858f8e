/*
 * Both directions share one path: the public calls bundle the blocks of their direction, run()
 * checks the guards and starts the motion, and finish() settles the flags.
 */
#include "ui/ZelExpanderHelper.h"

#include "platform/ui/animation/ViewAnimation.h"

ZelExpanderHelper::ZelExpanderHelper() : alive_(std::make_shared<bool>(true)) {}

ZelExpanderHelper::~ZelExpanderHelper() = default;

void ZelExpanderHelper::expandWithAnimate(bool animated) {
    run({true, expandInitAction, expandAction, expandCompletedAction}, animated);
}

void ZelExpanderHelper::unexpandWithAnimate(bool animated) {
    run({false, unexpandInitAction, unexpandAction, unexpandCompletedAction}, animated);
}

void ZelExpanderHelper::switchActionWithAnimate(bool animated) {
    if (isExpanded)
        unexpandWithAnimate(animated);
    else
        expandWithAnimate(animated);
}

void ZelExpanderHelper::run(const Direction& direction, bool animated) {
    if (limitActionByExpandState && isExpanded == direction.opens) return;
    if (limitActionByAnimating && isExpanding) return;
    // Raised before the init block, so a request made from inside that block is refused while
    // limitActionByAnimating is on.
    isExpanding = true;
    if (changeStateImmediatelyWhenBegin) isExpanded = direction.opens;
    if (direction.init) direction.init();
    if (!animated) {
        if (direction.action) direction.action();
        return finish(direction.opens, direction.completed);
    }
    // The animation may end after the helper is gone; then it changes nothing.
    platform::ViewAnimation::animate(
        animateDuration,
        [action = direction.action] {
            if (action) action();
        },
        [this, alive = std::weak_ptr<bool>(alive_), opens = direction.opens,
         completed = direction.completed](bool) {
            // The value behind alive_ is not read: it dies with the helper, which makes the weak
            // pointer expire.
            if (!alive.expired()) finish(opens, completed);
        });
}

// The flags settle before the block runs, so a completed block may ask for the opposite motion and
// pass both guards.
void ZelExpanderHelper::finish(bool opens, const std::function<void()>& completed) {
    isExpanding = false;
    isExpanded = opens;
    if (completed) completed();
}
