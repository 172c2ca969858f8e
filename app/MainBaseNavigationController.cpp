/*
 * Puts one check in front of the base class's pushes, presents and pops: the shared markIsPushing
 * flag of EtyModal. Pushes and presents both read the flag and raise it through confiPushing once
 * they succeed. The two pops only read it, so a pop never blocks the navigation that follows.
 */
#include "app/MainBaseNavigationController.h"

#include "model/EtyModal.h"

namespace {

bool isNavigating() {
    return EtyModal::sharedModal().markIsPushing;
}

}  // namespace

bool MainBaseNavigationController::pushViewController(std::shared_ptr<platform::ViewController> controller,
                                                      bool animated) {
    if (isNavigating()) return false;
    const bool pushed = NavigationController::pushViewController(std::move(controller), animated);
    // A push the base class refuses leaves the flag alone, so the next attempt isn't blocked by
    // it.
    if (pushed) EtyModal::confiPushing();
    return pushed;
}

bool MainBaseNavigationController::presentViewController(std::shared_ptr<platform::ViewController> controller,
                                                         bool animated, std::function<void()> completion) {
    // A dropped present never runs its completion; false is the caller's only sign.
    if (isNavigating()) return false;
    const bool presented =
        NavigationController::presentViewController(std::move(controller), animated, std::move(completion));
    if (presented) EtyModal::confiPushing();
    return presented;
}

std::vector<std::shared_ptr<platform::ViewController>> MainBaseNavigationController::popToRootViewController(
    bool animated) {
    if (isNavigating()) return {};
    return NavigationController::popToRootViewController(animated);
}

std::vector<std::shared_ptr<platform::ViewController>> MainBaseNavigationController::popToViewController(
    const platform::ViewController* target, bool animated) {
    if (isNavigating()) return {};
    return NavigationController::popToViewController(target, animated);
}
