/*
 * Shows the camera snapshots for a road or a spoken keyword on top of CameraSnapshotPage, which
 * supplies the grid and the load callbacks. initWithRoad creates the view from its registered
 * layout, stores what to search for and starts the grid; getData then picks the server call by
 * keyword type.
 */
#include "cameras/NearRoadCCTVView.h"

#include "api/GlobalDatas.h"
#include "cameras/CameraPageHostView.h"
#include "platform/ui/controller/Nib.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/ZelPushRefreshHelper.h"

using namespace platform;

namespace {

// Constructing these two constants does the registering, so they are needed although no code here
// reads them.
const NibRegistration kNearRoadCCTVViewLayout{NearRoadCCTVView::kClassName, [](NibObjects& objects) {
                                                  CameraSnapshotPage::buildInto(
                                                      objects, std::make_shared<NearRoadCCTVView>());
                                              }};

// The host opens the grid of the first road that has cameras.
const ScreenRegistration kNearRoadCCTVViewScreen{
    NearRoadCCTVView::kClassName, [] {
        GlobalDatas::getAllRoad({.completed = [](SharedRecordList<EtyRoad> roads) {
            // Without any road there is nothing to show, so no page is pushed.
            if (!roads || roads->empty()) return;
            const auto road = roads->front();
            CameraPageHostView::pushPage(road->roadName.value_or(""), NearRoadCCTVView::initWithRoad(road),
                                         {});
        }});
    }};

}  // namespace

std::shared_ptr<NearRoadCCTVView> NearRoadCCTVView::initWithRoad(std::shared_ptr<EtyRoad> road,
                                                                 int keyWordType) {
    auto view = ::inits<NearRoadCCTVView>();
    if (!view) return nullptr;
    // Type and road must be set before startGrid, because loading begins there and getData reads
    // both.
    view->myKeyWordType_ = keyWordType;
    view->attachRoad_ = std::move(road);
    view->startGrid();
    return view;
}

// A type the grid does not know loads nothing, so the header closes at once rather than spinning for ever.
void NearRoadCCTVView::getData() {
    // The road must not be null, even for a keyword search, where its name carries the spoken
    // words.
    if (myKeyWordType_ == KeyWordTypeVoice)
        return GlobalDatas::fetchCameraByVioceKeyword(attachRoad_->roadName, listCallbacks());
    if (myKeyWordType_ == KeyWordTypeRoad) return GlobalDatas::getCCTVByRoad(attachRoad_, listCallbacks());
    refreshObj().completed();
}
