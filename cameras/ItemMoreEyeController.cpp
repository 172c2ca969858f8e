/*
 * Wraps the enforcement-camera view in a titled controller and registers the screen under its
 * class name, so that opening it pushes a new controller.
 */
#include "cameras/ItemMoreEyeController.h"

#include "cameras/ItemMoreEyeView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"

namespace {

const ScreenRegistration kItemMoreEyeControllerScreen{
    ItemMoreEyeController::kClassName,
    [] { GlobalNaviAction::PushController(ItemMoreEyeController::inits()); }};

}  // namespace

std::shared_ptr<ItemMoreEyeController> ItemMoreEyeController::inits() {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<ItemMoreEyeController> controller(new ItemMoreEyeController());
    controller->setUpWithTitle(kTitle, 0);
    // The leading :: is needed because the member inits hides the global template here.
    controller->contentV_ = ::inits<ItemMoreEyeView>();
    controller->addContentView(controller->contentV_);
    return controller;
}
