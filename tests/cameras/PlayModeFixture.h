#pragma once
#include "cameras/CellEtyRoad.h"
#include "cameras/ItemCCTVNewPlayModeView.h"
#include "cameras/ItemCCTVView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "tests/cameras/RouteScreenTest.h"
#include "tools/sample-server/CityCameras.h"
#include "ui/PageScrollView2.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace playmode {

// Camera play mode opened as the host opens it, over the route screens' fixture.
class PlayModeTest : public routetests::RouteScreenTest {
protected:
    std::shared_ptr<ItemCCTVNewPlayModeView> openPlayMode() {
        EXPECT_TRUE(ScreenRegistry::shared().open(ItemCCTVView::kClassName));
        settle();
        const auto screen = topScreen<ItemCCTVView>();
        return screen ? screen->contentV : nullptr;
    }
    // A route of the first `count` cameras of the sample city, saved for this device.
    static std::string addRouteOfCameras(const std::string& name, size_t count) {
        std::vector<std::string> ids;
        for (const auto& camera : sampleserver::cityCameras().cameras)
            if (ids.size() < count) ids.push_back(camera.id);
        return addRouteOnServer(name, ids);
    }
    // The titles of the source rows, top to bottom.
    static std::vector<std::string> sourceRows(const ItemCCTVNewPlayModeView& view) {
        std::vector<std::string> titles;
        for (const auto* cell : view.tbView->visibleCells())
            if (const auto* road = dynamic_cast<const CellEtyRoad*>(cell))
                titles.push_back(road->lbTitle->text());
        return titles;
    }
    bool tapSourceRow(const ItemCCTVNewPlayModeView& view, int row) {
        const auto* cell = view.tbView->cellForRowAtIndexPath(platform::IndexPath::forRow(row, 0));
        return cell && tapView(*cell);
    }
    // Lets the shown page's pictures arrive, so their tiles take taps.
    void settlePictures(const ItemCCTVNewPlayModeView& view) {
        EXPECT_TRUE(waitUntilLoaded(view.tilesWithViews()));
        host->wait(1);
        host->settle();
    }
    static std::string counter(const ItemCCTVNewPlayModeView& view) {
        return view.currentNaviLB ? view.currentNaviLB->text() : "";
    }

    static constexpr const char* kRouteCameras = "userroute/fetchRouteImageByRouteID";
    static constexpr const char* kNearCameras = "poi/fetchAroundCamera";
};

}  // namespace playmode
