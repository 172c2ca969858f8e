/*
 * Registers the terms screen by name and builds its controller: title first, then the terms view
 * as content. Each opening by name makes a new controller.
 */
#include "app/TermViewController.h"

#include "app/TermView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"

namespace {

const ScreenRegistration kTermViewControllerScreen{
    "TermViewController", [] { GlobalNaviAction::PushController(TermViewController::inits()); }};

}  // namespace

std::shared_ptr<TermViewController> TermViewController::inits() {
    std::shared_ptr<TermViewController> controller(new TermViewController());
    controller->setUpWithTitle("服务条款", 0);
    controller->contentV = TermView::initView();
    // Without a view from the layout, the screen still opens with its title alone.
    if (controller->contentV) controller->addContentView(controller->contentV);
    return controller;
}
