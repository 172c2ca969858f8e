#pragma once
#include "app/MainBaseNavigationController.h"

// The app's one navigation controller, rooted at the home-page controller, with the platform's bar
// hidden: every screen draws its own.
class MainAppNaviController : public MainBaseNavigationController {
public:
    static std::shared_ptr<MainAppNaviController> initController();

private:
    using MainBaseNavigationController::MainBaseNavigationController;
};
