/*
 * Builds the overview screen and passes its search and back buttons on to the content view. The
 * content view is created before the roads are fetched, since the fetch is handed that view. A
 * content view that could not be built leaves the screen without one, so both button handlers
 * check for it.
 */
#include "diagrams/ItemSimPicNewMenuController.h"

#include "diagrams/ItemSimPicNewController.h"
#include "diagrams/ItemSimPicNewMenuView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"

namespace {

const ScreenRegistration kItemSimPicNewMenuControllerScreen{
    ItemSimPicNewMenuController::kClassName,
    [] { GlobalNaviAction::PushController(ItemSimPicNewMenuController::initController()); }};

}  // namespace

std::shared_ptr<ItemSimPicNewMenuController> ItemSimPicNewMenuController::initController() {
    std::shared_ptr<ItemSimPicNewMenuController> controller(new ItemSimPicNewMenuController());
    controller->setUpWithTitle(ItemSimPicNewController::kTitle, kSearchButton);
    controller->contentV_ = ItemSimPicNewMenuView::initView();
    if (controller->contentV_) controller->addContentView(controller->contentV_);
    controller->getAllRoads();
    return controller;
}

void ItemSimPicNewMenuController::getAllRoads() {
    SimPicDiagramView::fetchRoads(contentV_);
}

void ItemSimPicNewMenuController::naviSearchClick() {
    if (contentV_) contentV_->selectRoadClick();
}

void ItemSimPicNewMenuController::backAction() {
    // Ends the view's check before the base class handles the back button.
    if (contentV_) contentV_->cancelCheck();
    CommonController::backAction();
}
