#pragma once
#include "cameras/ItemNewMapView.h"
#include "cameras/PoiAnnotation.h"
#include "model/GlobalObjEty.h"
#include "platform/core/RunLoop.h"
#include "platform/services/FixedLocationProvider.h"
#include "platform/services/PhoneCall.h"
#include "platform/services/map/MapView.h"
#include "platform/services/map/TileCache.h"
#include "platform/services/map/TileLayer.h"
#include "platform/services/map/TileSource.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppWindowTest.h"
#include "tests/support/ViewSearch.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/MapTileHandlers.h"
#include "ui/CommonController.h"
#include "ui/CommonView.h"
#include "ui/ScreenRegistry.h"
#include "ui/SubViewHitView.h"
#include "ui/ZelTogBtn.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace maptest {

// The app's window and navigation on a screen of the given height, against the sample city with its
// map tiles, opening screens by class name as the home buttons and the host do.
class MapScreenTest : public testsupport::AppWindowTest<testsupport::SampleCityTest> {
protected:
    void SetUp() override {
        SampleCityTest::SetUp();
        platform::TileSource::setBase({sampleserver::mapTileTemplate(server()), 10, 18, 0});
        platform::TileSource::setTraffic({sampleserver::trafficTileTemplate(server()), 10, 18, 60});
        platform::TileCache::shared().removeAllFromMemory();
        platform::PhoneCall::shared().reset();
        useScreenHeight(568);
    }
    void TearDown() override {
        testsupport::HeldAnswers::releaseAll();
        settleRequests();
        if (navigation) navigation->popToRootViewController(false);
        platform::RunLoop::main().runUntilIdle();
        closeAppWindow();
        platform::LocationProvider::setShared(nullptr);
        SampleCityTest::TearDown();
    }

    // Opens the screen the way its home button does and lets the push finish.
    template <class T>
    std::shared_ptr<T> open(const std::string& className) {
        EXPECT_TRUE(ScreenRegistry::shared().open(className)) << className;
        rest();
        return topScreen<T>();
    }

    // Lets animations, scrolling and the map's glides and zooms (which run on timers of their own) end.
    void rest() {
        host->settle();
        host->wait(1);
    }
    bool tap(const platform::View& view) {
        window->layoutIfNeeded();
        const bool tapped = host->tap(testsupport::centreOnScreen(view));
        platform::RunLoop::main().runUntilIdle();
        return tapped;
    }
    // Runs main-thread work until every request has answered.
    static void settleRequests() { ASSERT_TRUE(testsupport::waitUntilQuiet()); }
    // The device stands at a place, answering its first fix at once.
    static void standAt(platform::Coordinate2D position) {
        platform::LocationProvider::setShared(std::make_shared<platform::FixedLocationProvider>(position));
    }
    [[nodiscard]] bool waitForTiles(const platform::MapView& map) {
        return waitForMain([&] { return map.hasAllTiles(); });
    }

    // Opens the map screen and answers its tiles' first requests.
    std::shared_ptr<ItemNewMapView> openMap() {
        auto map = open<ItemNewMapView>(ItemNewMapView::kClassName);
        EXPECT_NE(map, nullptr);
        if (map && map->tipView) tap(*map->tipView);  // the first-visit tip
        rest();
        return map;
    }
    // Switches a layer with its toggle in the balloon and waits for its answer.
    void switchLayer(ItemNewMapView& map, int type) {
        if (!map.beenExpandLayer) tap(*map.btnLayer);
        rest();
        tap(map.layer(type).toggle->getInnerBtn());
        settleRequests();
        rest();
    }
    // A tap on the darkened map beside the shown pop view.
    void tapBesidePopView() {
        host->tap({12, 120});
        platform::RunLoop::main().runUntilIdle();
    }
    // The annotations of one type on the map.
    static std::vector<std::shared_ptr<PoiAnnotation>> onMap(const ItemNewMapView& map, int type) {
        std::vector<std::shared_ptr<PoiAnnotation>> found;
        for (const auto& annotation : map.mapV->annotations()) {
            auto point = std::dynamic_pointer_cast<PoiAnnotation>(annotation);
            if (point && point->type == type) found.push_back(point);
        }
        return found;
    }
};

}  // namespace maptest
