// A map has to keep up with a finger: every frame moves the camera, places the annotation views near
// the screen, and draws the tiles and the views again. This pans a 320 x 568 map at zoom 15 through 60
// frames at scale 2, along a path where 3 x 4 = 12 tiles are in sight all the way, once bare and once with
// 300 annotations spread over four screens around it, and sets the two medians side by side. The tiles
// are the sample server's, decoded into the tile memory beforehand, so no frame waits for the network.
#include "bench/MedianReporter.h"
#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "platform/services/SampleCityPlaces.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/services/map/MapView.h"
#include "platform/services/map/PointAnnotation.h"
#include "platform/services/map/TileCache.h"
#include "platform/services/map/TileLayer.h"
#include "platform/services/map/TileSource.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/RenderSurface.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/Window.h"
#include "tools/sample-server/MapTiles.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace platform;

namespace {

constexpr Rect kScreen{{0, 0}, {320, 568}};
constexpr double kScale = 2;
constexpr int kZoom = 15;
constexpr int kFramesPerPan = 60;
constexpr int kPansPerRepetition = 5;
constexpr Point kStepPerFrame{1, 1};  // the screen keeps straddling three columns and four rows of tiles
constexpr int kAnnotations = 300;

// Tiles of the sample city around the centre, decoded into the tile memory under the addresses the map
// asks for; the server's address leads nowhere, so a missing tile would show as the loading grid.
void preloadTiles(const TileSource& source, Point centre) {
    const TileKey middle = MercatorProjection::tileAt(MercatorProjection::coordinate(centre), kZoom);
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const TileKey tile{kZoom, middle.x + dx, middle.y + dy};
            const auto png = sampleserver::baseMapTile({tile.zoom, tile.x, tile.y, 2});
            auto image = Image::decode(png);
            image->setScale(2);
            TileCache::shared().store(source.urlFor(tile, true), std::move(image), RunLoop::main().now());
        }
    }
}

class PanningMap {
public:
    explicit PanningMap(int annotations) {
        RunLoop::main().useVirtualClock();
        AppHome::setRoot(std::filesystem::temp_directory_path() / "traffic-bench-map");
        TileSource::setBase({"http://bench-tiles.invalid/{z}/{x}/{y}{r}.png", 10, 18, 0});
        // The screen's top-left corner 193, 201 points into a tile: 63 points short of the next column and
        // 55 short of the next row, which a pan of 60 frames at a point a frame leaves crossed all the way.
        const TileKey city =
            MercatorProjection::tileAt(wgs84ToGcj02(SampleCityPlaces::shared().centre()), kZoom);
        const double scale = std::exp2(kZoom);
        start_ = {(city.x * 256.0 + 97) / scale, (city.y * 256.0 + 229) / scale};
        preloadTiles(TileSource::base(), start_);
        map_ = std::make_shared<MapView>(kScreen);
        map_->setZoomLevel(kZoom);
        window_->addSubview(map_);
        window_->makeKeyAndVisible();
        // Spread over two screens either way of the start, so the pan always has some in sight.
        SeededSpread spread;
        for (int i = 0; i < annotations; ++i) {
            const Point at{spread.next() * 2 * kScreen.width() - kScreen.width() / 2,
                           spread.next() * 2 * kScreen.height() - kScreen.height() / 2};
            map_->addAnnotation(std::make_shared<PointAnnotation>(map_->convertPoint(at, map_.get()), "点"));
        }
    }

    void startPan() {
        map_->setCenterCoordinate(MercatorProjection::coordinate(start_));
        drawNextFrame();
    }

    void drawNextFrame() {
        map_->setCenterCoordinate(map_->convertPoint(
            {kScreen.width() / 2 + kStepPerFrame.x, kScreen.height() / 2 + kStepPerFrame.y}, map_.get()));
        window_->layoutIfNeeded();
        Renderer::render(*window_, *surface_);
        benchmark::DoNotOptimize(surface_->data());
    }

    size_t visibleTiles() const { return map_->baseTiles().visibleTiles(map_->camera()).size(); }
    bool hasAllTiles() const { return map_->hasAllTiles(); }

private:
    // The same spread on every run.
    struct SeededSpread {
        std::uint64_t state = 20261212;
        double next() {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return double(state >> 11) * 0x1.0p-53;
        }
    };

    Point start_;
    std::shared_ptr<Window> window_ = std::make_shared<Window>(kScreen);
    std::shared_ptr<MapView> map_;
    std::unique_ptr<RenderSurface> surface_ = RenderSurface::create(kScreen.size, kScale);
};

void panFrames(benchmark::State& state, int annotations) {
    PanningMap map(annotations);
    int frame = 0;
    size_t tiles = 0;
    bool complete = true;
    for (auto _ : state) {
        if (frame++ % kFramesPerPan == 0) {
            state.PauseTiming();
            map.startPan();
            state.ResumeTiming();
        }
        map.drawNextFrame();
        tiles += map.visibleTiles();
        complete = complete && map.hasAllTiles();
    }
    state.counters["tiles_in_sight"] = double(tiles) / double(frame);
    state.counters["all_tiles_loaded"] = complete ? 1 : 0;
}

void BM_MapPanTilesOnly(benchmark::State& state) {
    panFrames(state, 0);
}

void BM_MapPanWithAnnotations(benchmark::State& state) {
    panFrames(state, kAnnotations);
}

BENCHMARK(BM_MapPanTilesOnly)
    ->Iterations(kFramesPerPan* kPansPerRepetition)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MapPanWithAnnotations)
    ->Iterations(kFramesPerPan* kPansPerRepetition)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void printRatios(const bench::MedianReporter& medians) {
    const double bare = medians.median("BM_MapPanTilesOnly");
    const double annotated = medians.median("BM_MapPanWithAnnotations");
    if (bare <= 0 || annotated <= 0) return;
    std::printf(
        "\nmedian pan frame: %.2f ms with tiles only (%.1f tiles in sight), %.2f ms with %d annotations\n",
        bare / 1000, medians.counter("BM_MapPanTilesOnly", "tiles_in_sight"), annotated / 1000, kAnnotations);
    std::printf("annotations add %.0f%% (goal: frames under 8 ms, annotations at most 30%%)\n",
                (annotated / bare - 1) * 100);
}

}  // namespace

int main(int argc, char** argv) {
    return bench::MedianReporter::run(argc, argv, printRatios);
}
