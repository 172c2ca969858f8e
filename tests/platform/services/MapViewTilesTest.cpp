#include "platform/core/Bytes.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/services/SampleCityPlaces.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/services/map/TileLayer.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/draw/ScaledPictures.h"
#include "platform/ui/view/ChangedAreas.h"
#include "tests/platform/services/MapFixture.h"
#include "tests/platform/ui/application/HostFixture.h"
#include "tests/support/QuietNetwork.h"
#include "tests/support/TestFiles.h"
#include "tools/sample-server/CityMap.h"
#include "tools/sample-server/MapTiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace platform;
using namespace maptest;

namespace {

constexpr double kShotScale = 2;

std::string pathOf(const std::string& url) {
    return url.substr(tileServer().baseUrl().size());
}

std::vector<std::string> visiblePaths(const TileLayer& layer, const MapCamera& camera) {
    std::vector<std::string> paths;
    for (const TileKey& tile : layer.visibleTiles(camera)) paths.push_back(pathOf(layer.urlFor(tile)));
    return paths;
}

std::vector<std::string> sorted(std::vector<std::string> items) {
    std::sort(items.begin(), items.end());
    return items;
}

std::unique_ptr<RenderSurface> rendered(const View& root) {
    auto surface = RenderSurface::create(root.bounds().size, kShotScale);
    Renderer::render(root, *surface);
    return surface;
}

std::uint32_t pixelAt(const RenderSurface& surface, Point point) {
    return surface.pixel(int(point.x * kShotScale), int(point.y * kShotScale));
}

bool isNear(std::uint32_t pixel, int red, int green, int blue, int tolerance = 6) {
    return std::abs(int((pixel >> 16) & 0xFF) - red) <= tolerance &&
           std::abs(int((pixel >> 8) & 0xFF) - green) <= tolerance &&
           std::abs(int(pixel & 0xFF) - blue) <= tolerance;
}

Coordinate2D wgs84(sampleserver::GeoPoint point) {
    return {point.latitude, point.longitude};
}

double distanceInPoints(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class MapViewTilesTest : public MapTest {};

TEST_F(MapViewTilesTest, LoadsTheTilesOfTheRegionDrawsThemAndFollowsADragAndAPinch) {
    const auto map = showMap(14);
    ASSERT_TRUE(waitForTiles(*map));
    EXPECT_EQ(sorted(tileRequests()), sorted(visiblePaths(map->baseTiles(), map->camera())));

    // A street point of the city, converted into the map's system, lands on the drawn street.
    const sampleserver::CityRoad& street = sampleserver::cityMap().roads[1];  // 中山路
    const Point onStreet = map->convertCoordinate(wgs84ToGcj02(wgs84(street.pointAt(0.55))), map.get());
    auto surface = rendered(*window);
    EXPECT_TRUE(isNear(pixelAt(*surface, onStreet), 255, 255, 255))
        << std::hex << pixelAt(*surface, onStreet);
    const Point unconverted = map->convertCoordinate(wgs84(street.pointAt(0.55)), map.get());
    EXPECT_GT(distanceInPoints(onStreet, unconverted), 10);

    // The point under the finger stays under it while it drags, and the map glides on after it lifts.
    const Coordinate2D grabbed = map->convertPoint({220, 330}, map.get());
    ASSERT_TRUE(host->drag({220, 330}, {120, 280}, 0.3));
    EXPECT_LT(distanceInPoints(map->convertCoordinate(grabbed, map.get()), {120, 280}), 1);
    host->wait(2);
    const Point glidedTo = map->convertCoordinate(grabbed, map.get());
    EXPECT_LT(glidedTo.x, 115);
    EXPECT_LT(glidedTo.y, 278);
    EXPECT_FALSE(map->isMoving());

    // Two fingers moving apart to twice their distance zoom in a step about their middle.
    const Point middle{160, 300};
    const Coordinate2D underFingers = map->convertPoint(middle, map.get());
    ASSERT_TRUE(host->pinch(middle, 80, 160, 0.4));
    EXPECT_NEAR(map->zoomLevel(), 15, 0.05);
    EXPECT_LT(distanceInPoints(map->convertCoordinate(underFingers, map.get()), middle), 2);
    ASSERT_TRUE(waitForTiles(*map));
    const auto requested = tileRequests();
    EXPECT_TRUE(std::any_of(requested.begin(), requested.end(),
                            [](const std::string& path) { return path.starts_with("/maptiles/15/"); }));
    EXPECT_EQ(std::set<std::string>(requested.begin(), requested.end()).size(), requested.size())
        << "asked twice";
}

TEST_F(MapViewTilesTest, DrawsTheLoadedParentScaledUpWhileTheTilesOfANewZoomLoad) {
    const auto map = showMap(14);
    ASSERT_TRUE(waitForTiles(*map));
    map->setZoomLevel(15);
    window->layoutIfNeeded();
    ASSERT_FALSE(map->hasAllTiles());  // asked for, not arrived: nothing has run on the main loop since
    const sampleserver::CityRoad& street = sampleserver::cityMap().roads[1];
    const Point onStreet = map->convertCoordinate(wgs84ToGcj02(wgs84(street.pointAt(0.55))), map.get());
    const auto surface = rendered(*window);
    EXPECT_TRUE(isNear(pixelAt(*surface, onStreet), 255, 255, 255, 12))
        << std::hex << pixelAt(*surface, onStreet);
    EXPECT_FALSE(isNear(pixelAt(*surface, {10, 10}), 236, 234, 228, 1));  // no loading grid anywhere
}

// A pinch draws the tiles at a new scale every frame: they are filtered straight from their pixels, with
// no scaled copy of a tile made, noted or kept for a scale the next frame leaves.
TEST_F(MapViewTilesTest, FramesBetweenZoomStepsKeepNoScaledCopiesOfTheTiles) {
    const auto map = showMap(14);
    ASSERT_TRUE(waitForTiles(*map));
    const std::size_t kept = ScaledPictures::shared().count();
    for (const double zoom : {14.1, 14.2, 14.2}) {
        map->setZoomLevel(zoom);
        window->layoutIfNeeded();
        rendered(*window);
    }
    EXPECT_EQ(ScaledPictures::shared().count(), kept);
}

TEST_F(MapViewTilesTest, ASecondViewOfTheSameRegionTakesItsTilesFromTheDisk) {
    {
        const auto first = showMap(15);
        ASSERT_TRUE(waitForTiles(*first));
        first->removeFromSuperview();
    }
    EXPECT_FALSE(tileRequests().empty());
    tileServer().clearRequests();
    TileCache::shared().removeAllFromMemory();
    const auto second = showMap(15);
    ASSERT_TRUE(waitForTiles(*second));
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(tileRequests(), std::vector<std::string>{});
}

// Decoded tiles are the bulk of a map's memory; they stay while any map shows them and come back from
// the disk, not the server, once one is shown again.
TEST_F(MapViewTilesTest, ItsDecodedTilesLeaveMemoryWithTheLastShownMapAndReturnFromTheDisk) {
    const auto first = showMap(15);
    const auto second = showMap(15);
    ASSERT_TRUE(waitForTiles(*first));
    // Every read and fetch of both maps has landed, in whichever order they raced: the first map's
    // fetch may have stored a tile the second had just failed to find on disk.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    const TileLayer& tiles = first->baseTiles();
    const std::string middle = tiles.urlFor(tiles.visibleTiles(first->camera()).front());
    first->viewWillDisappear();
    EXPECT_NE(TileCache::shared().peek(middle), nullptr) << "the second map still shows it";
    second->viewWillDisappear();
    EXPECT_EQ(TileCache::shared().peek(middle), nullptr);
    tileServer().clearRequests();
    second->viewWillAppear();
    ASSERT_TRUE(waitForTiles(*second));
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(tileRequests(), std::vector<std::string>{});
}

TEST_F(MapViewTilesTest, ATruncatedForeignOrHugeTileFileOnDiskIsFetchedAgainAndWrittenAnew) {
    {
        const auto first = showMap(15);
        ASSERT_TRUE(waitForTiles(*first));
        first->removeFromSuperview();
    }
    ASSERT_TRUE(waitForMain([] { return BackgroundQueue::shared().isIdle(); }));
    // The files in turn cut in half, something else altogether, or of 64 GB (not read: a read of that
    // would end the app).
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TileCache::folder()))
        files.push_back(entry.path());
    ASSERT_GE(files.size(), 3u);
    for (size_t i = 0; i < files.size(); ++i) {
        if (i % 3 == 0) {
            std::filesystem::resize_file(files[i], std::filesystem::file_size(files[i]) / 2);
        } else if (i % 3 == 1) {
            const std::string foreign = "<html>not a tile</html>";
            ASSERT_TRUE(writeFileAtomically(files[i], bytesOf(foreign)));
        } else {
            ASSERT_TRUE(testsupport::makeHugeFile(files[i]));
        }
    }
    tileServer().clearRequests();
    TileCache::shared().removeAllFromMemory();
    {
        const auto second = showMap(15);
        ASSERT_TRUE(waitForTiles(*second));
        EXPECT_EQ(tileRequests().size(), files.size());
        second->removeFromSuperview();
    }

    // What came from the server replaced the damaged files: a third view asks for nothing.
    ASSERT_TRUE(waitForMain([] { return BackgroundQueue::shared().isIdle(); }));
    tileServer().clearRequests();
    TileCache::shared().removeAllFromMemory();
    const auto third = showMap(15);
    ASSERT_TRUE(waitForTiles(*third));
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(tileRequests(), std::vector<std::string>{});
}

TEST_F(MapViewTilesTest, ShowsTheLoadingGridWhereATileFailsAndAsksForItAgainLater) {
    // Every visible tile of the view misbehaves in one of the ways a tile server can.
    std::vector<std::string> paths;
    {
        MapView probe(window->bounds());
        probe.setZoomLevel(16);
        probe.viewWillDisappear();
        paths = visiblePaths(probe.baseTiles(), probe.camera());
    }
    const sampleserver::Fault faults[] = {sampleserver::Fault::ServerError, sampleserver::Fault::HtmlPage,
                                          sampleserver::Fault::EmptyBody, sampleserver::Fault::TruncatedJson};
    for (size_t i = 0; i < paths.size(); ++i) tileServer().setFault(paths[i], faults[i % std::size(faults)]);
    tileServer().clearRequests();

    const auto map = showMap(16);
    ASSERT_TRUE(waitForMain(
        [&] { return tileRequests().size() == paths.size() && map->baseTiles().requestsInFlight() == 0; }));
    EXPECT_FALSE(map->hasAllTiles());
    auto surface = rendered(*window);
    EXPECT_TRUE(
        isNear(pixelAt(*surface, {10, 10}), 236, 234, 228, 1));  // the grid's ground, between its lines

    tileServer().clearFaults();
    host->wait(TileLayer::kFirstRetryDelay);
    ASSERT_TRUE(waitForTiles(*map));
    EXPECT_EQ(tileRequests().size(), 2 * paths.size());
    surface = rendered(*window);
    EXPECT_FALSE(isNear(pixelAt(*surface, {10, 10}), 236, 234, 228, 1));
}

// A live layer reads no disk, so what it sends and queues is settled the moment it plans.
TEST_F(MapViewTilesTest, DropsQueuedTilesThatLeftTheScreenBeforeTheyAreSent) {
    const TileSource traffic = TileSource::traffic();
    auto layer = TileLayer::create(traffic, false, {});
    const Point city = MercatorProjection::worldPoint(wgs84ToGcj02(SampleCityPlaces::shared().centre()));
    const MapCamera first{city, 16, {320, 568}};
    const auto firstTiles = visiblePaths(*layer, first);
    ASSERT_GT(firstTiles.size(), size_t(TileLayer::kMaxRequestsInFlight));
    layer->update(first);
    EXPECT_EQ(layer->requestsInFlight(), TileLayer::kMaxRequestsInFlight);
    EXPECT_EQ(layer->queuedCount(), firstTiles.size() - TileLayer::kMaxRequestsInFlight);

    const MapCamera elsewhere{{city.x + 0.05, city.y}, 16, {320, 568}};
    layer->update(elsewhere);
    EXPECT_EQ(layer->queuedCount(), visiblePaths(*layer, elsewhere).size());
    ASSERT_TRUE(waitForMain([&] { return layer->hasAllTiles(elsewhere); }));

    const auto requested = tileRequests("/traffictiles/");
    const std::vector<std::string> sentFirst(firstTiles.begin(),
                                             firstTiles.begin() + TileLayer::kMaxRequestsInFlight);
    for (const std::string& path : firstTiles) {
        const bool wasSent = std::find(sentFirst.begin(), sentFirst.end(), path) != sentFirst.end();
        EXPECT_EQ(std::count(requested.begin(), requested.end(), path), wasSent ? 1 : 0) << path;
    }
}

TEST_F(MapViewTilesTest, DrawsTheTrafficLayerOverTheStreetsAndFetchesItAgainWhenItAges) {
    const auto map = showMap(15);
    map->setTrafficEnabled(true);
    ASSERT_TRUE(waitForTiles(*map));
    const auto firstRound = tileRequests("/traffictiles/");
    EXPECT_EQ(sorted(firstRound), sorted(visiblePaths(map->trafficTiles(), map->camera())));

    const sampleserver::CityRoad& street = sampleserver::cityMap().roads[1];
    const Point onStreet = map->convertCoordinate(wgs84ToGcj02(wgs84(street.pointAt(0.55))), map.get());
    auto surface = rendered(*window);
    const std::uint32_t shown = pixelAt(*surface, onStreet);
    EXPECT_TRUE(isNear(shown, 52, 176, 80, 10) || isNear(shown, 245, 180, 20, 10) ||
                isNear(shown, 220, 40, 40, 10))
        << std::hex << shown;

    host->wait(60);
    ASSERT_TRUE(waitForTiles(*map));
    EXPECT_EQ(tileRequests("/traffictiles/").size(), 2 * firstRound.size());

    map->setTrafficEnabled(false);
    surface = rendered(*window);
    EXPECT_TRUE(isNear(pixelAt(*surface, onStreet), 255, 255, 255));
}

// The desktop window shows each tile as it arrives, first or refreshed, though the frame after it draws
// again only where the tile lies: once all are in, the window shows what a whole frame would.
TEST_F(MapViewTilesTest, TheDesktopWindowShowsEachTileAsItArrives) {
    const auto map = showMap(15);
    map->setTrafficEnabled(true);
    auto sdl = hosttests::openWithoutDisplay(window, 1);
    ASSERT_TRUE(sdl);
    const auto runUntilAllTiles = [&] {
        constexpr int kTurns = 3000;  // each waits at most 10 ms for a tile to come
        for (int turn = 0; turn < kTurns && !map->hasAllTiles(); ++turn) sdl->runOnce(10);
        return map->hasAllTiles();
    };
    const auto shown = [&] {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 568; y += 2) {
            for (int x = 0; x < 320; x += 2) pixels.push_back(sdl->shownPixel(x, y).value_or(0));
        }
        return pixels;
    };
    const auto matchesAWholeFrame = [&] {
        const auto asArrived = shown();
        return sdl->renderFrame() && asArrived == shown();
    };
    ASSERT_TRUE(runUntilAllTiles());
    EXPECT_TRUE(matchesAWholeFrame()) << "as the tiles first came";

    RunLoop::main().advance(60);
    ASSERT_TRUE(runUntilAllTiles());
    EXPECT_TRUE(matchesAWholeFrame()) << "as the traffic came again";
}

// A refresh brings every traffic tile again: one whose bytes did not change keeps its picture and shows
// no change, so nothing is drawn again for it; one that changed shows its new picture where it lies.
TEST_F(MapViewTilesTest, ARefreshKeepsTheTrafficTilesThatDidNotChangeAndShowsTheNewOnes) {
    struct Case {
        const char* name;
        bool pinnedMinute;  // the layer asks for one minute always, so every tile comes back the same
    };
    const TileSource served = TileSource::traffic();
    for (const Case& row : {Case{"the same minute again", true}, Case{"the next minute", false}}) {
        SCOPED_TRACE(row.name);
        const std::int64_t minuteBefore = clockMinute();
        const std::int64_t minuteAfter = row.pinnedMinute ? minuteBefore : minuteBefore + 1;
        TileSource source = served;
        if (row.pinnedMinute) source.urlTemplate += "?minute=" + std::to_string(minuteBefore);
        TileSource::setTraffic(source);
        const auto map = showMap(15);
        TileSource::setTraffic(served);
        map->setTrafficEnabled(true);
        ASSERT_TRUE(waitForTiles(*map));
        const TileLayer& traffic = map->trafficTiles();
        const std::vector<TileKey> tiles = traffic.visibleTiles(map->camera());
        const auto pictures = [&] {
            std::vector<std::shared_ptr<const Image>> shown;
            for (const TileKey& tile : tiles)
                shown.push_back(TileCache::shared().peek(traffic.urlFor(tile))->image);
            return shown;
        };
        const auto before = pictures();  // held, so that no new picture can take an old one's address
        const size_t requestsBefore = tileRequests("/traffictiles/").size();
        ChangedAreas::shared().forgetArea();

        host->wait(60);
        ASSERT_TRUE(waitForTiles(*map));
        EXPECT_EQ(tileRequests("/traffictiles/").size(), requestsBefore + tiles.size());
        const auto after = pictures();
        const std::optional<Rect> changedArea = ChangedAreas::shared().area();
        std::set<bool> changes;
        for (size_t i = 0; i < tiles.size(); ++i) {
            const std::string url = traffic.urlFor(tiles[i]);
            const int scale = url.find("@2x") == std::string::npos ? 1 : 2;
            const sampleserver::MapTileKey key{tiles[i].zoom, tiles[i].x, tiles[i].y, scale};
            const bool changed = sampleserver::trafficMapTile(key, minuteBefore) !=
                                 sampleserver::trafficMapTile(key, minuteAfter);
            changes.insert(changed);
            EXPECT_EQ(after[i] != before[i], changed) << pathOf(url);
            if (!changed) continue;
            const Rect onScreen = map->camera()
                                      .viewRect(MercatorProjection::worldRect(tiles[i]))
                                      .intersection(window->bounds())
                                      .value();
            EXPECT_TRUE(changedArea && changedArea->unionWith(onScreen) == *changedArea) << pathOf(url);
        }
        if (row.pinnedMinute) {
            EXPECT_EQ(changes, std::set<bool>{false});
            EXPECT_FALSE(changedArea) << "nothing to draw again";
        } else {
            EXPECT_EQ(changes, (std::set<bool>{false, true}))
                << "the traffic moves on some tiles, not on all";
        }
        map->viewWillDisappear();  // its refreshes would land in the next row's server log
    }
}

TEST_F(MapViewTilesTest, AsksForNoTilesWhileItsScreenIsAway) {
    const auto map = showMap(14);
    ASSERT_TRUE(waitForTiles(*map));
    map->viewWillDisappear();
    const size_t before = tileRequests().size();
    map->setZoomLevel(16);
    window->layoutIfNeeded();
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(tileRequests().size(), before);
    map->viewWillAppear();
    ASSERT_TRUE(waitForTiles(*map));
    EXPECT_GT(tileRequests().size(), before);
}

TEST_F(MapViewTilesTest, ZoomsInAStepAboutADoubleTapAndStepsWithTheZoomControls) {
    const auto map = showMap(14);
    const Point tapped{100, 200};
    const Coordinate2D underTap = map->convertPoint(tapped, map.get());
    ASSERT_TRUE(host->doubleTap(tapped));
    EXPECT_TRUE(map->isMoving());
    host->wait(MapView::kAnimationDuration + 0.05);
    EXPECT_DOUBLE_EQ(map->zoomLevel(), 15);
    EXPECT_LT(distanceInPoints(map->convertCoordinate(underTap, map.get()), tapped), 0.5);

    const Coordinate2D middle = map->centerCoordinate();
    EXPECT_TRUE(map->zoomOut());
    host->wait(MapView::kAnimationDuration + 0.05);
    EXPECT_DOUBLE_EQ(map->zoomLevel(), 14);
    EXPECT_LT(distanceInMetres(map->centerCoordinate(), middle), 0.01);
    map->setZoomLevel(18);
    EXPECT_FALSE(map->zoomIn());
    map->setZoomLevel(2.5);  // below what the tile server draws
    EXPECT_DOUBLE_EQ(map->zoomLevel(), 10);
    EXPECT_FALSE(map->zoomOut());
}

TEST_F(MapViewTilesTest, CtrlWheelZoomsAboutThePointerANotchAStep) {
    const auto map = showMap(14);
    const Point pointer{240, 150};
    const Coordinate2D underPointer = map->convertPoint(pointer, map.get());
    ASSERT_TRUE(host->zoomWheel(pointer, 1));
    ASSERT_TRUE(host->zoomWheel(pointer, 1));  // turned while the first step still animates
    host->wait(MapView::kAnimationDuration + 0.05);
    EXPECT_DOUBLE_EQ(map->zoomLevel(), 16);
    EXPECT_LT(distanceInPoints(map->convertCoordinate(underPointer, map.get()), pointer), 0.5);
    ASSERT_TRUE(host->zoomWheel(pointer, -0.5));  // a touchpad's part of a notch
    host->wait(MapView::kAnimationDuration + 0.05);
    EXPECT_DOUBLE_EQ(map->zoomLevel(), 15.5);

    map->setZoomEnabled(false);
    EXPECT_FALSE(host->zoomWheel(pointer, 1));
    EXPECT_FALSE(host->scrollWheel(pointer, {0, 40}));  // a plain wheel leaves the map alone
}

TEST_F(MapViewTilesTest, CentresOnACoordinateAtOnceOrAnimatedAndShowsARegionWhole) {
    const auto map = showMap(14);
    const Coordinate2D target{29.9, 118.45};
    map->setCenterCoordinate(target, true);
    EXPECT_TRUE(map->isMoving());
    host->wait(MapView::kAnimationDuration / 2);
    const double halfway = distanceInMetres(map->centerCoordinate(), target);
    EXPECT_GT(halfway, 1);
    host->wait(MapView::kAnimationDuration);
    EXPECT_LT(distanceInMetres(map->centerCoordinate(), target), 0.01);
    EXPECT_DOUBLE_EQ(map->zoomLevel(), 14);

    const CoordinateRegion wanted{{29.88, 118.43}, {0.05, 0.05}};
    map->setRegion(wanted);
    const CoordinateRegion shown = map->region();
    EXPECT_LT(distanceInMetres(shown.center, wanted.center), 0.01);
    EXPECT_GE(shown.span.latitudeDelta, 0.05 - 1e-9);
    EXPECT_GE(shown.span.longitudeDelta, 0.05 - 1e-9);
    EXPECT_TRUE(std::abs(shown.span.latitudeDelta - 0.05) < 1e-6 ||
                std::abs(shown.span.longitudeDelta - 0.05) < 1e-6);
}

}  // namespace
