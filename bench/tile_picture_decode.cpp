// A camera tile shows a 704 x 576 camera JPEG in 148 x 120 points at scale 2 (296 x 240 pixels).
// Decoding with libjpeg's DCT scaling straight to the smallest size that still covers the tile and
// then filtering down is set against decoding the whole picture and filtering that down, on the
// same picture in one run (a tile now takes the second way: it keeps the whole picture, which pagers and
// viewers show larger); the main thread's share (attaching the finished picture to the view) is
// measured on its own. The medians and the ratio are printed at the end.
#include "bench/MedianReporter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/draw/Image.h"
#include "tools/sample-server/CameraPictures.h"
#include "tools/sample-server/CityCameras.h"
#include "ui/ImageUrlView.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace bench;

namespace {

constexpr int kTileWidth = 296;
constexpr int kTileHeight = 240;

// A sample-city camera picture brought to the 704 x 576 of a D1 camera, as JPEG.
const platform::Bytes& cameraJpeg() {
    static const platform::Bytes bytes = [] {
        const auto& camera = sampleserver::cityCameras().cameras.front();
        const auto small =
            platform::Image::decode(sampleserver::cameraSnapshot(camera, sampleserver::Shot::Newest, 0));
        return *small->resized(704, 576)->jpegData(0.8);
    }();
    return bytes;
}

void BM_ScaledDecodeToTile(benchmark::State& state) {
    const auto& bytes = cameraJpeg();
    for (auto _ : state) {
        auto tile =
            platform::Image::decodeCovering(bytes, kTileWidth, kTileHeight)->resized(kTileWidth, kTileHeight);
        benchmark::DoNotOptimize(tile);
    }
}

void BM_FullDecodeThenResize(benchmark::State& state) {
    const auto& bytes = cameraJpeg();
    for (auto _ : state) {
        auto tile = platform::Image::decode(bytes)->resized(kTileWidth, kTileHeight);
        benchmark::DoNotOptimize(tile);
    }
}

void BM_AttachOnMainThread(benchmark::State& state) {
    const auto tile = platform::Image::decode(cameraJpeg())->resized(kTileWidth, kTileHeight);
    auto view = std::make_shared<ImageUrlView>(platform::Rect::make(0, 0, 148, 120));
    platform::RunLoop::main().useVirtualClock();
    for (auto _ : state) {
        view->setAttachImage(tile, true);
        benchmark::DoNotOptimize(view->image());
        // The fade-in plays out on the clock between pictures, outside the measured share.
        state.PauseTiming();
        platform::RunLoop::main().advance(1.0);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ScaledDecodeToTile)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FullDecodeThenResize)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_AttachOnMainThread)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void printRatios(const MedianReporter& medians) {
    const double scaled = medians.median("BM_ScaledDecodeToTile"),
                 full = medians.median("BM_FullDecodeThenResize");
    const double attach = medians.median("BM_AttachOnMainThread");
    if (scaled <= 0 || full <= 0) return;
    std::printf("\nmedian tile by DCT scaling %.0f us, by full decode and resize %.0f us: ratio %.2f\n",
                scaled, full, scaled / full);
    std::printf("median main-thread attach %.1f us per picture\n", attach);
}

}  // namespace

int main(int argc, char** argv) {
    return MedianReporter::run(argc, argv, printRatios);
}
