#pragma once
#include "platform/ui/controller/NavigationController.h"

// The navigation controller with the guard against double navigation: after a push or a present the
// model's flag markIsPushing stays up until 0.5 s after the last one, and while it is up further pushes,
// presents and pops to a controller or the root are dropped silently. A plain back always goes through.
class MainBaseNavigationController : public platform::NavigationController {
public:
    using NavigationController::NavigationController;

    bool pushViewController(std::shared_ptr<platform::ViewController> controller, bool animated) override;
    bool presentViewController(std::shared_ptr<platform::ViewController> controller, bool animated,
                               std::function<void()> completion = {}) override;
    std::vector<std::shared_ptr<platform::ViewController>> popToRootViewController(bool animated) override;
    std::vector<std::shared_ptr<platform::ViewController>> popToViewController(
        const platform::ViewController* target, bool animated) override;
};
