/*
 * Puts one event's detail view on a titled page and marks that view closed when the page is left.
 */
#include "events/TrafficEventDetailController.h"

#include "events/TrafficEventDetailView.h"

std::shared_ptr<TrafficEventDetailController> TrafficEventDetailController::initWithNews(
    const std::shared_ptr<EtyEvent>& event) {
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<TrafficEventDetailController> controller(new TrafficEventDetailController());
    controller->setUpWithTitle("事件详情", 0);
    controller->contentV_ = TrafficEventDetailView::inits();
    if (controller->contentV_) {
        controller->contentV_->fillDataWithEty(event);
        controller->addContentView(controller->contentV_);
    }
    return controller;
}

TrafficEventDetailController::~TrafficEventDetailController() {
    // Covers a controller released without backAction(); clear() only sets a flag, so a second
    // call changes nothing.
    if (contentV_) contentV_->clear();
}

void TrafficEventDetailController::backAction() {
    if (contentV_) contentV_->clear();
    CommonController::backAction();
}
