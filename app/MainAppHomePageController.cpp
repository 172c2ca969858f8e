/*
 * Makes a new controller at each call around the one shared home-page view.
 */
#include "app/MainAppHomePageController.h"

#include "model/GlobalObjEty.h"
#include "ui/CommonView.h"

std::shared_ptr<MainAppHomePageController> MainAppHomePageController::initController() {
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<MainAppHomePageController> controller(new MainAppHomePageController());
    // The cast gives null if the shared view is not a CommonView.
    controller->setUpWithCommonView(std::dynamic_pointer_cast<CommonView>(GlobalObjEty::sharedHomePageView()),
                                    false);
    return controller;
}
