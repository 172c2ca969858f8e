/*
 * Wraps the camera grid of one road in a titled screen. Every factory ends in the two-argument
 * initWithRoad, which builds the grid view that does its own loading.
 */
#include "cameras/NearRoadCCTVController.h"

#include "cameras/NearRoadCCTVView.h"

std::shared_ptr<NearRoadCCTVController> NearRoadCCTVController::initWithRoad(std::shared_ptr<EtyRoad> road) {
    return initWithRoad(std::move(road), NearRoadCCTVView::KeyWordTypeRoad);
}

std::shared_ptr<NearRoadCCTVController> NearRoadCCTVController::initWithRoad(std::shared_ptr<EtyRoad> road,
                                                                             int keyWordType) {
    std::shared_ptr<NearRoadCCTVController> controller(new NearRoadCCTVController());
    // The title must be read before the road is moved into the view below. A null road gives an
    // empty title and is replaced by a road with an empty name, because the view dereferences its
    // road.
    controller->setUpWithTitle(road ? road->roadName.value_or("") : "", 0);
    controller->mainV_ =
        NearRoadCCTVView::initWithRoad(road ? std::move(road) : EtyRoad::createNew(""), keyWordType);
    // The view is null when its layout could not be built; the screen then opens without content.
    if (controller->mainV_) controller->addContentView(controller->mainV_);
    return controller;
}

std::shared_ptr<NearRoadCCTVController> NearRoadCCTVController::initWithCCTVList(
    const std::shared_ptr<EtyCCTVList>&, std::shared_ptr<EtyRoad> road) {
    return initWithRoad(std::move(road));
}

void NearRoadCCTVController::backAction() {
    if (backActionBlock) backActionBlock();
    CommonController::backAction();
}
