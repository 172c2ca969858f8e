/*
 * Builds the navigation controller on the shared home-page controller and hides its bar, without
 * animation, before handing it out.
 */
#include "app/MainAppNaviController.h"

#include "model/GlobalObjEty.h"

std::shared_ptr<MainAppNaviController> MainAppNaviController::initController() {
    std::shared_ptr<MainAppNaviController> controller(
        new MainAppNaviController(GlobalObjEty::sharedHomePageController()));
    controller->setNavigationBarHidden(true, false);
    return controller;
}
