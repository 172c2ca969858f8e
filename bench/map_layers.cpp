// The map screen with all eleven layers on, each of 20,000 points: the sample city's own rows of each
// layer repeated and spread over the city, answered by a loopback server. A frame must cost what the
// screen shows, not what the map holds.
//
// - In use: the screen as a person uses it, on the sample server's tiles with its traffic on as it
//   opens: the layers switched on one after another, each once the last has come in, then the map
//   panned a screen each way and pinched in and out, the tiles coming each time, frames drawn as the
//   desktop host draws them. The longest the main thread kept its work waiting, goal under 100 ms; the
//   process's peak memory, goal under 800 MB (the server's answers, written once and kept in this
//   process, are in it too); and that it comes to rest, drawing nothing when left alone but the pulse
//   around the device's place.
// - Frames at the screen's zoom over the middle of the city, with the whole 320 x 504 map drawn at
//   scale 2: a kept frame of a pan, one point on from the last, where most markers stay (goal 4.2 ms);
//   a pan's first frame, on a part of the city a screen away, where every marker comes or goes (goal
//   8.4 ms); and a frame of a pinch, the zoom a sixtieth of a step on, where most markers stay and the
//   tiles are drawn at a new scale (goal 4.2 ms, the worst frame 8.4 ms), beside the same pinch with
//   no layer on, the tiles alone. How many marker views the frames drew is given beside them: of
//   markers that would cover one another only the top-most is drawn.
// The frames' tiles are the sample server's, decoded into the tile memory beforehand, and the traffic
// layer is off, so no frame waits for the network. Times are the main thread's own processor time.
#include "api/ApiConfig.h"
#include "bench/MedianReporter.h"
#include "bench/ProcessMemory.h"
#include "bench/ScreenInUse.h"
#include "bench/ThreadTime.h"
#include "cameras/ItemNewMapView.h"
#include "model/ServedCity.h"
#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/services/map/AnnotationView.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/services/map/MapView.h"
#include "platform/services/map/TileCache.h"
#include "platform/services/map/TileSource.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Window.h"
#include "tests/cameras/CrowdedMapLayers.h"
#include "tools/sample-server/MapTileHandlers.h"
#include "tools/sample-server/MapTiles.h"
#include "tools/sample-server/SampleCity.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

using namespace platform;

namespace {

constexpr int kRowsPerLayer = 20000;
constexpr Rect kScreen{{0, 0}, {320, 568}};
constexpr double kScale = 2;
constexpr int kFramesPerPan = 60;

sampleserver::SampleServer& server() {
    static sampleserver::SampleServer instance;
    return instance;
}

// Tiles of the sample city around the middle, at the zooms the frames show and within the tile memory's
// budget, decoded into it under the addresses the map asks for; the server's address leads nowhere.
void preloadTiles(Point centre) {
    const TileSource& source = TileSource::base();
    for (int zoom = 12; zoom <= 13; ++zoom) {
        const TileKey middle = MercatorProjection::tileAt(MercatorProjection::coordinate(centre), zoom);
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2 + (zoom == 12); ++dx) {  // the pans go a screen east at zoom 12
                const TileKey tile{zoom, middle.x + dx, middle.y + dy};
                auto image = Image::decode(sampleserver::baseMapTile({tile.zoom, tile.x, tile.y, 2}));
                image->setScale(2);
                TileCache::shared().store(source.urlFor(tile, true), std::move(image), RunLoop::main().now());
            }
        }
    }
}

// The map screen in a shown window, as its controller shows it under the bar.
class CrowdedMapScreen {
public:
    CrowdedMapScreen() {
        screen_->setFrame(Rect::make(0, 64, 320, 504));
        window_->addSubview(screen_);
        window_->makeKeyAndVisible();
        screen_->viewWillAppear(false);
        screen_->trafficHide();
        map().setCenterCoordinate(ServedCity::kMapCentre);
        // The tile memory lets its tiles go when no map shows; this map's are ready before it draws.
        preloadTiles(MercatorProjection::worldPoint(ServedCity::kMapCentre));
        drawFrame();
    }
    ~CrowdedMapScreen() { screen_->viewWillDisappear(false); }

    MapView& map() { return *screen_->mapV; }

    // Switches every layer on, one after another, each once the last has come in.
    void switchEveryLayerOn() {
        for (const auto& layer : maptest::kLayerActions) {
            screen_->fetchLayer(layer.type);
            const size_t before = layersArrived();
            RunLoop::main().runUntil([&] { return layersArrived() > before; }, 120);
        }
    }
    size_t layersArrived() {
        return size_t(std::ranges::count_if(maptest::kLayerActions, [&](const auto& layer) {
            return screen_->layer(layer.type).attachAn.has_value();
        }));
    }

    // The camera moves by so many points of the screen, or zooms by a share of a step about the middle.
    void moveBy(Point step) {
        const Point middle = map().bounds().center();
        map().setCenterCoordinate(map().convertPoint({middle.x + step.x, middle.y + step.y}, &map()));
    }
    void centreOnTheCity() { map().setCenterCoordinate(ServedCity::kMapCentre); }

    void drawFrame() {
        window_->layoutIfNeeded();
        Renderer::render(*window_, *surface_);
        benchmark::DoNotOptimize(surface_->data());
    }

private:
    std::shared_ptr<Window> window_ = std::make_shared<Window>(kScreen);
    std::shared_ptr<ItemNewMapView> screen_ = ItemNewMapView::initView();
    std::unique_ptr<RenderSurface> surface_ = RenderSurface::create(kScreen.size, kScale);
};

// One screen with every layer on, for the frame benchmarks.
CrowdedMapScreen& crowdedScreen() {
    static CrowdedMapScreen* screen = [] {
        auto* made = new CrowdedMapScreen;
        made->switchEveryLayerOn();
        return made;
    }();
    return *screen;
}

// The map screen as a person uses it: see the top of this file.
void BM_MapInUse(benchmark::State& state) {
    const TileSource frameTiles = TileSource::base(), frameTraffic = TileSource::traffic();
    TileSource::setBase({sampleserver::mapTileTemplate(server()), 10, 18, 0});
    TileSource::setTraffic(
        {sampleserver::trafficTileTemplate(server()), 10, 18, frameTraffic.refreshInterval});
    for (auto _ : state) {
        bench::ScreenInUse use;
        const auto screen = ItemNewMapView::initView();
        screen->setFrame(Rect::make(0, 64, 320, 504));
        use.window().addSubview(screen);
        screen->viewWillAppear(false);
        screen->mapV->setCenterCoordinate(ServedCity::kMapCentre);
        bool used = use.showsAfterItsWork([&] { return screen->mapV->hasAllTiles(); });
        for (const auto& layer : maptest::kLayerActions) {
            screen->fetchLayer(layer.type);
            used =
                use.showsAfterItsWork([&] { return screen->layer(layer.type).attachAn.has_value(); }) && used;
        }
        const Rect map = screen->mapV->convertRectToView(screen->mapV->bounds(), nullptr);
        const Point middle = map.center();
        const auto tilesCome = [&] {
            use.host().settle();
            used = use.showsAfterItsWork([&] { return screen->mapV->hasAllTiles(); }) && used;
        };
        const Point pans[] = {
            {-map.width() + 40, 0}, {map.width() - 40, 0}, {0, -map.height() + 40}, {0, map.height() - 40}};
        for (const Point by : pans) {
            use.host().drag(middle, {middle.x + by.x, middle.y + by.y}, 0.5);
            tilesCome();
        }
        const double pinches[][2] = {
            {80, 160}, {80, 160}, {160, 80}, {160, 80}};  // a step in twice, then out
        for (const auto& [from, to] : pinches) {
            use.host().pinch(middle, from, to, 0.5);
            tilesCome();
        }
        use.report(state);
        state.counters["points"] = double(screen->mapV->annotations().size());
        screen->viewWillDisappear(false);
        if (!used) state.SkipWithError("a layer or the tiles did not come");
    }
    TileSource::setBase(frameTiles);
    TileSource::setTraffic(frameTraffic);
}

// How many of the map's points lie on its screen, and how many markers the screen shows for them.
double pointsInSight(const MapView& map) {
    const Rect screen{{0, 0}, map.bounds().size};
    return double(std::ranges::count_if(map.annotations(), [&](const auto& annotation) {
        return screen.containsPoint(map.convertCoordinate(annotation->coordinate(), &map));
    }));
}
double markersShown(const View& view) {
    double shown = 0;
    for (const auto& subview : view.subviews())
        shown += dynamic_cast<const AnnotationView*>(subview.get()) ? 1 : markersShown(*subview);
    return shown;
}

// Each iteration is one frame; `between` readies the next one outside the timing when it says so.
template <class Step>
void timeFrames(benchmark::State& state, CrowdedMapScreen& screen, Step step) {
    screen.centreOnTheCity();
    screen.drawFrame();
    double worst = 0;
    int frame = 0;
    bool allTiles = true;
    double mostMarkers = 0;
    for (auto _ : state) {
        step(screen, frame++, state);
        const double start = bench::threadSeconds();
        screen.drawFrame();
        const double took = bench::threadSeconds() - start;
        worst = std::max(worst, took);
        state.SetIterationTime(took);
        allTiles = allTiles && screen.map().hasAllTiles();
        mostMarkers = std::max(mostMarkers, markersShown(screen.map()));
    }
    if (!allTiles) state.SkipWithError("a frame missed tiles: it drew stand-ins");
    state.counters["worst_frame_ms"] = worst * 1000;
    state.counters["views_held"] = double(screen.map().annotationViewsHeld());
    state.counters["points_in_sight"] = pointsInSight(screen.map());
    state.counters["markers_shown"] = markersShown(screen.map());
    state.counters["most_markers_shown"] = mostMarkers;
    state.counters["rss_mb"] = bench::residentMegabytes();
}

void BM_KeptPanFrame(benchmark::State& state) {
    timeFrames(state, crowdedScreen(), [](CrowdedMapScreen& screen, int frame, benchmark::State&) {
        const double way = frame / kFramesPerPan % 2 ? -1 : 1;  // back and forth over the same ground
        screen.moveBy({way, way});
    });
}

void BM_PanFirstFrame(benchmark::State& state) {
    timeFrames(state, crowdedScreen(), [](CrowdedMapScreen& screen, int frame, benchmark::State&) {
        const double way = frame % 2 ? -1 : 1;
        screen.moveBy({way * kScreen.width(), 0});
    });
}

// A step in, then out again.
void pinchStep(CrowdedMapScreen& screen, int frame, benchmark::State&) {
    const double way = frame / kFramesPerPan % 2 ? -1 : 1;
    screen.map().setZoomLevel(screen.map().zoomLevel() + way / kFramesPerPan);
}

void BM_PinchFrame(benchmark::State& state) {
    timeFrames(state, crowdedScreen(), pinchStep);
}

// The same pinch with no layer on: what the tiles alone cost.
void BM_PinchFrameWithoutLayers(benchmark::State& state) {
    static CrowdedMapScreen* bare = new CrowdedMapScreen;
    timeFrames(state, *bare, pinchStep);
}

BENCHMARK(BM_MapInUse)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptPanFrame)
    ->Iterations(kFramesPerPan * 4)
    ->Repetitions(5)
    ->UseManualTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanFirstFrame)
    ->Iterations(kFramesPerPan)
    ->Repetitions(5)
    ->UseManualTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PinchFrame)
    ->Iterations(kFramesPerPan * 2)
    ->Repetitions(5)
    ->UseManualTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PinchFrameWithoutLayers)
    ->Iterations(kFramesPerPan * 2)
    ->Repetitions(5)
    ->UseManualTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void printGoals(const bench::MedianReporter& medians) {
    const auto inUse = [&](const char* counter) { return medians.counter("BM_MapInUse", counter); };
    std::printf("\n%d points a layer, eleven layers, %.0f points in all:\n", kRowsPerLayer, inUse("points"));
    std::printf(
        "  in use (layers on, panned, pinched): longest main-thread stall %.1f ms (%.1f ms of its own time; "
        "goal < 100 ms), peak memory %.0f MB%s (goal < 800 MB), %s, %.0f frames in %.0f s left alone\n",
        inUse("longest_stall_ms"), inUse("longest_stall_cpu_ms"), inUse("peak_rss_mb"),
        inUse("peak_since_start") ? " since start" : "",
        inUse("came_to_rest") ? "came to rest" : "did NOT come to rest", inUse("frames_left_alone"),
        bench::ScreenInUse::kLeftAloneSeconds);
    const auto frame = [&](const char* run, const char* name, const char* goal) {
        std::printf(
            "  %s: median %.2f ms, worst %.2f ms%s; %.0f markers shown at the most in a frame, %.0f at the "
            "end for %.0f points in sight\n",
            name, medians.median(run) / 1000, medians.counter(run, "worst_frame_ms"), goal,
            medians.counter(run, "most_markers_shown"), medians.counter(run, "markers_shown"),
            medians.counter(run, "points_in_sight"));
    };
    frame("BM_KeptPanFrame", "kept frame of a pan", " (goal 4.2 ms)");
    frame("BM_PanFirstFrame", "a pan's first frame, a screen on", " (goal 8.4 ms)");
    frame("BM_PinchFrame", "frame of a pinch", " (goal 4.2 ms, the worst 8.4 ms)");
    frame("BM_PinchFrameWithoutLayers", "frame of the same pinch with no layer on, the tiles alone", "");
}

}  // namespace

int main(int argc, char** argv) {
    RunLoop::main();  // the loop belongs to this thread
    BackgroundQueue::shared();
    RunLoop::main().useVirtualClock();
    AppHome::setRoot(std::filesystem::temp_directory_path() / "traffic-bench-map-layers");
    TileSource::setBase({"http://bench-tiles.invalid/{z}/{x}/{y}{r}.png", 10, 18, 0});
    sampleserver::registerSampleCity(server());
    maptest::serveCrowdedLayers(server(), kRowsPerLayer);
    if (!server().start()) return 1;
    setApiServerHost("127.0.0.1:" + std::to_string(server().port()));
    const int result = bench::MedianReporter::run(argc, argv, printGoals);
    server().stop();
    return result;
}
