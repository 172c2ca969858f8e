/*
 * Builds the route list screen and registers it by name, each opening pushing a new controller.
 * The list view is made in inits, so viewWillAppear can use it without a check.
 */
#include "cameras/MyRouteController.h"

#include "cameras/MyRouteListView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"

namespace {

const ScreenRegistration kMyRouteControllerScreen{
    "MyRouteController", [] { GlobalNaviAction::PushController(MyRouteController::inits()); }};

}  // namespace

std::shared_ptr<MyRouteController> MyRouteController::inits() {
    std::shared_ptr<MyRouteController> controller(new MyRouteController());
    controller->setUpWithTitle("我的路线", 0);
    // The leading :: is needed: inside this class, plain inits would find the member function.
    controller->contentV_ = ::inits<MyRouteListView>();
    controller->addContentView(controller->contentV_);
    return controller;
}

void MyRouteController::viewWillAppear(bool animated) {
    CommonController::viewWillAppear(animated);
    contentV_->getData();
    contentV_->getDemoData();
}
