/*
 * Guards the entry to the diagram quick view and builds its full view of one diagram. The entry
 * pushes the overview only when the stored pictures, the stored data and the source pictures are
 * all there; otherwise it shows a message and, where source pictures are missing, tries to start
 * fetching them. The full view is built around a content view opened at the given index, which is
 * then handed to the road fetch.
 */
#include "diagrams/ItemSimPicNewController.h"

#include "diagrams/ItemSimPicNewMenuController.h"
#include "diagrams/ItemSimPicNewView.h"
#include "model/EtyModal.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"
#include "ui/ZelHudView.h"

namespace {

const ScreenRegistration kItemSimPicNewControllerScreen{ItemSimPicNewController::kClassName,
                                                        [] { ItemSimPicNewController::proccessPushIn(); }};

}  // namespace

bool ItemSimPicNewController::proccessPushIn() {
    EtyModal& modal = EtyModal::sharedModal();
    const bool everySource = EtyModal::checkIsAllSimPicHasSouceImg();
    if (!modal.localSimpicPicMaps()->empty() && !modal.localSimpicDatas()->empty() && everySource) {
        GlobalNaviAction::PushController(ItemSimPicNewMenuController::initController());
        return true;
    }
    ZelHudView::showWithStatus("尚未加载完成简图基础数据");
    EtyModal::readVerson();
    // With every source picture present only the stored lists are lacking, and the download below
    // is not started for those.
    if (everySource) return false;
    const bool started =
        EtyModal::proccessLocalSimPicsWithCompleted([] { platform::ProgressHUD::dismiss(); },
                                                    [] {
                                                        platform::ProgressHUD::dismiss();
                                                        ZelHudView::showWithStatus("更新失败");
                                                    });
    // The progress display appears only for a download that started, because its callbacks are
    // what takes it down again.
    if (started)
        platform::ProgressHUD::showWithStatus("正在获取", platform::ProgressHUDMask::Clear);
    else
        ZelHudView::showWithStatus("正在更新简图数据,请稍后");
    return false;
}

std::shared_ptr<ItemSimPicNewController> ItemSimPicNewController::initControllerIndx(std::int32_t index) {
    std::shared_ptr<ItemSimPicNewController> controller(new ItemSimPicNewController());
    controller->setUpWithTitle(kTitle, 0);
    controller->contentV_ = ItemSimPicNewView::initViewWithIndx(index);
    if (controller->contentV_) controller->addContentView(controller->contentV_);
    controller->getAllRoads();
    return controller;
}

void ItemSimPicNewController::getAllRoads() {
    SimPicDiagramView::fetchRoads(contentV_);
}

void ItemSimPicNewController::backAction() {
    // Cancelled first, before the caller's block and the base class act on the way back.
    if (contentV_) contentV_->cancelCheck();
    if (backActionBlock) backActionBlock();
    CommonController::backAction();
}
