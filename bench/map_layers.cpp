// The map screen with all eleven layers on, each of 20,000 points: the sample city's own rows of each
// layer repeated and spread over the city, answered by a loopback server. A frame must cost what the
// screen shows, not what the map holds.
//
// - Arrival: the layers switched on one after another, as a person does; the longest stretch the main
//   thread spends at a time once an answer is in (the transfer's delivery, the answer's records, taking
//   in the points made and indexed off the main thread, the frame after it),
//   goal under 100 ms, and the process's memory with all on, goal under 800 MB (the server's answers,
//   written once and kept in this process, are in it too).
// - Frames at the screen's zoom over the middle of the city, with the whole 320 x 504 map drawn at
//   scale 2: a kept frame of a pan, one point on from the last, where most markers stay (goal 4.2 ms);
//   a pan's first frame, on a part of the city a screen away, where every marker comes or goes (goal
//   8.4 ms); and a frame of a pinch, the zoom a sixtieth of a step on, beside the same pinch with no
//   layer on (the tiles, drawn at a new scale every frame, cost most of a pinch's frame).
// The map's tiles are the sample server's, decoded into the tile memory beforehand, and the traffic
// layer is off, so no frame waits for the network. Times are the main thread's own processor time.
#include "api/ApiConfig.h"
#include "bench/MedianReporter.h"
#include "bench/ThreadTime.h"
#include "cameras/ItemNewMapView.h"
#include "model/ServedCity.h"
#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/services/map/MapView.h"
#include "platform/services/map/TileCache.h"
#include "platform/services/map/TileSource.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Window.h"
#include "tests/cameras/CrowdedMapLayers.h"
#include "tools/sample-server/MapTiles.h"
#include "tools/sample-server/SampleCity.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

// A figure of /proc/self/status in megabytes: VmRSS now, VmHWM the most so far.
double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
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

    struct Arrival {
        double longestCpu = 0;  // seconds of the main thread's own time
        double longestWall = 0;
    };
    // Switches every layer on, one after another as a person does in the balloon, each once the last
    // has come in, timing each stretch of main-thread work: what ran since the loop last looked, and
    // the frame after an answer that added points.
    Arrival switchEveryLayerOn() {
        Arrival arrival;
        auto lastCpu = bench::threadSeconds();
        auto lastWall = std::chrono::steady_clock::now();
        for (const auto& layer : maptest::kLayerActions) {
            screen_->fetchLayer(layer.type);
            const size_t before = layersArrived();
            RunLoop::main().runUntil(
                [&] {
                    const bool arrived = layersArrived() > before;
                    if (arrived) drawFrame();
                    const double cpu = bench::threadSeconds();
                    const auto wall = std::chrono::steady_clock::now();
                    arrival.longestCpu = std::max(arrival.longestCpu, cpu - lastCpu);
                    arrival.longestWall =
                        std::max(arrival.longestWall, std::chrono::duration<double>(wall - lastWall).count());
                    lastCpu = cpu;
                    lastWall = wall;
                    return arrived;
                },
                120);
        }
        return arrival;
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

void BM_AllLayersArrive(benchmark::State& state) {
    CrowdedMapScreen::Arrival worst;
    size_t points = 0;
    for (auto _ : state) {
        CrowdedMapScreen screen;
        const auto arrival = screen.switchEveryLayerOn();
        worst.longestCpu = std::max(worst.longestCpu, arrival.longestCpu);
        worst.longestWall = std::max(worst.longestWall, arrival.longestWall);
        points = screen.map().annotations().size();
        if (screen.layersArrived() != std::size(maptest::kLayerActions))
            state.SkipWithError("a layer did not arrive");
        state.counters["rss_mb"] = statusMegabytes("VmRSS");
    }
    state.counters["longest_main_ms"] = worst.longestCpu * 1000;
    state.counters["longest_main_wall_ms"] = worst.longestWall * 1000;
    state.counters["points"] = double(points);
    state.counters["peak_rss_mb"] = statusMegabytes("VmHWM");
}

// Each iteration is one frame; `between` readies the next one outside the timing when it says so.
template <class Step>
void timeFrames(benchmark::State& state, CrowdedMapScreen& screen, Step step) {
    screen.centreOnTheCity();
    screen.drawFrame();
    double worst = 0;
    int frame = 0;
    bool allTiles = true;
    for (auto _ : state) {
        step(screen, frame++, state);
        const double start = bench::threadSeconds();
        screen.drawFrame();
        const double took = bench::threadSeconds() - start;
        worst = std::max(worst, took);
        state.SetIterationTime(took);
        allTiles = allTiles && screen.map().hasAllTiles();
    }
    if (!allTiles) state.SkipWithError("a frame missed tiles: it drew stand-ins");
    state.counters["worst_frame_ms"] = worst * 1000;
    state.counters["views_held"] = double(screen.map().annotationViewsHeld());
    state.counters["rss_mb"] = statusMegabytes("VmRSS");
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

BENCHMARK(BM_AllLayersArrive)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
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
    std::printf("\n%d points a layer, eleven layers:\n", kRowsPerLayer);
    std::printf(
        "  longest main-thread stretch while they arrive: %.1f ms of its own time, %.1f ms of wall "
        "time (goal < 100 ms)\n",
        medians.counter("BM_AllLayersArrive", "longest_main_ms"),
        medians.counter("BM_AllLayersArrive", "longest_main_wall_ms"));
    std::printf("  memory with all on: %.0f MB, at the most %.0f MB (goal < 800 MB)\n",
                medians.counter("BM_AllLayersArrive", "rss_mb"),
                medians.counter("BM_AllLayersArrive", "peak_rss_mb"));
    const auto frame = [&](const char* run, const char* name, const char* goal) {
        std::printf("  %s: median %.2f ms, worst %.2f ms%s\n", name, medians.median(run) / 1000,
                    medians.counter(run, "worst_frame_ms"), goal);
    };
    frame("BM_KeptPanFrame", "kept frame of a pan", " (goal 4.2 ms)");
    frame("BM_PanFirstFrame", "a pan's first frame, a screen on", " (goal 8.4 ms)");
    frame("BM_PinchFrame", "frame of a pinch", "");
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
