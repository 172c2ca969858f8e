/*
 * Fills a CameraSnapshotPage with the cameras near the device: initView makes the page and starts
 * its grid, and getData sends the request with the base class's list callbacks.
 */
#include "cameras/ItemNearCCTVView2.h"

#include "api/GlobalDatas.h"
#include "platform/ui/controller/Nib.h"
#include "ui/Inits.h"
#include "ui/ZelPushRefreshHelper.h"

using namespace platform;

namespace {

const NibRegistration kItemNearCCTVView2Layout{ItemNearCCTVView2::kClassName, [](NibObjects& objects) {
                                                   CameraSnapshotPage::buildInto(
                                                       objects, std::make_shared<ItemNearCCTVView2>());
                                               }};

}  // namespace

std::shared_ptr<ItemNearCCTVView2> ItemNearCCTVView2::initView() {
    auto page = ::inits<ItemNearCCTVView2>();
    // The page can be null, and the caller then gets that null.
    if (page) page->startGrid();
    return page;
}

void ItemNearCCTVView2::setStart() {
    if (beenStart_) return;
    beenStart_ = true;
    // Goes through the refresh helper instead of calling getData itself.
    refreshObj().triggerRefresh();
}

void ItemNearCCTVView2::getData() {
    GlobalDatas::getNearCCTV2(listCallbacks());
}
