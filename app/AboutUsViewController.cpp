/*
 * Registers the about screen under its name; opening it pushes a newly made controller with its
 * title and content view.
 */
#include "app/AboutUsViewController.h"

#include "app/AboutUsView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"

namespace {

const ScreenRegistration kAboutUsViewControllerScreen{
    "AboutUsViewController", [] { GlobalNaviAction::PushController(AboutUsViewController::inits()); }};

}  // namespace

std::shared_ptr<AboutUsViewController> AboutUsViewController::inits() {
    // The constructor is protected, which rules out make_shared here.
    std::shared_ptr<AboutUsViewController> controller(new AboutUsViewController());
    controller->setUpWithTitle("关于我们", 0);
    controller->contentV = AboutUsView::initView();
    // Without a view the controller is still returned, with just its title.
    if (controller->contentV) controller->addContentView(controller->contentV);
    return controller;
}
