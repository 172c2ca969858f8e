#pragma once
#include "platform/core/RunLoop.h"
#include "platform/services/LocationProvider.h"
#include "platform/services/map/MapView.h"
#include "platform/services/map/TileCache.h"
#include "platform/services/map/TileLayer.h"
#include "platform/services/map/TileSource.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "tools/sample-server/MapTileHandlers.h"
#include "tools/sample-server/SampleServer.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace maptest {

// The minute of the tests' clock: the traffic the sample server draws moves on as a test moves the clock.
inline std::int64_t clockMinute() {
    return std::int64_t(std::floor(platform::RunLoop::main().currentDate().secondsSince1970 / 60));
}

// The sample server's map tiles on loopback, started once for the test program; the map's tile
// sources point at it. It is never destroyed: the transport's connections to it may outlive any test.
inline sampleserver::SampleServer& tileServer() {
    static sampleserver::SampleServer* server = [] {
        auto* started = new sampleserver::SampleServer;
        sampleserver::registerMapTileHandlers(*started, clockMinute);
        if (!started->start()) return started;
        platform::TileSource::setBase({sampleserver::mapTileTemplate(*started), 10, 18, 0});
        platform::TileSource::setTraffic({sampleserver::trafficTileTemplate(*started), 10, 18, 60});
        return started;
    }();
    return *server;
}

// A map view over a whole 320 x 568 screen on a headless host, with an empty tile memory and a fresh
// server log.
class MapTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        tileServer().clearFaults();
        tileServer().clearRequests();
        platform::TileCache::shared().removeAllFromMemory();
        window = std::make_shared<platform::Window>(platform::Screen::mainBounds());
        host = std::make_unique<platform::HeadlessHost>(window);
    }
    // Answers still on their way would land in the next test's tile memory and server log.
    void TearDown() override {
        for (const auto& map : shown) map->viewWillDisappear();
        EXPECT_TRUE(waitForMain([&] {
            for (const auto& map : shown) {
                if (map->baseTiles().requestsInFlight() > 0 || map->trafficTiles().requestsInFlight() > 0)
                    return false;
            }
            return true;
        }));
        shown.clear();
        host.reset();
        window.reset();
        platform::LocationProvider::setShared(nullptr);  // a test that shows the user sets its own
        AppTest::TearDown();
    }

    std::shared_ptr<platform::MapView> showMap(double zoom = 14) {
        auto map = std::make_shared<platform::MapView>(window->bounds());
        map->setZoomLevel(zoom);
        window->addSubview(map);
        window->layoutIfNeeded();
        shown.push_back(map);
        return map;
    }
    [[nodiscard]] bool waitForTiles(const platform::MapView& map) {
        return waitForMain([&] { return map.hasAllTiles(); });
    }
    // The paths of the tile requests the server saw, in order.
    static std::vector<std::string> tileRequests(const std::string& prefix = "/maptiles/") {
        std::vector<std::string> paths;
        for (const auto& request : tileServer().requests()) {
            if (request.path.starts_with(prefix)) paths.push_back(request.path);
        }
        return paths;
    }

    std::shared_ptr<platform::Window> window;
    std::unique_ptr<platform::HeadlessHost> host;
    std::vector<std::shared_ptr<platform::MapView>> shown;
};

}  // namespace maptest
