/*
 * Puts together the screen for one post: it sets the title, makes the post view, hands it the id
 * and adds it as content, or stays without content if no view came back.
 */
#include "weibo/DetailStatusViewController.h"

#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"
#include "weibo/DetailStatusView.h"

namespace {

// The host opens one post by its id: the newest of the sample server's official account.
const ScreenRegistration kDetailStatusViewControllerScreen{
    "DetailStatusViewController", [] {
        GlobalNaviAction::PushController(DetailStatusViewController::initWithIDString("4100000000000000"));
    }};

}  // namespace

std::shared_ptr<DetailStatusViewController> DetailStatusViewController::initWithIDString(
    const std::string& id) {
    // The constructor is protected, so make_shared could not reach it, while `new` inside this
    // static member can.
    std::shared_ptr<DetailStatusViewController> controller(new DetailStatusViewController());
    controller->setUpWithTitle("微博正文", 1);
    controller->idString = id;
    controller->detailView = DetailStatusView::initView();
    if (controller->detailView) {
        controller->detailView->setTheIDString(id);
        controller->addContentView(controller->detailView);
    }
    return controller;
}
