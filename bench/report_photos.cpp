// Preparing the three photos of a report for upload: each 3264 x 2448 camera JPEG is decoded (by
// libjpeg's DCT scaling straight to the smallest size covering 400), brought to 400 on its longer side,
// encoded as JPEG at quality 0.2 in Base64, and the three texts joined. This runs off the main thread;
// it is set against a plain full decode plus the high-quality resize of the same photos. The main
// thread's share, taking the three finished photos into the form's slots, is measured on its own.
#include "bench/MedianReporter.h"
#include "events/ReportPhotos.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/Image.h"
#include "tools/sample-server/PictureCanvas.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

using namespace bench;

namespace {

constexpr int kPhotoWidth = 3264;
constexpr int kPhotoHeight = 2448;

// Three camera-sized photos with some detail in them, so the JPEGs are of a realistic size.
const std::array<platform::Bytes, 3>& cameraPhotos() {
    static const std::array<platform::Bytes, 3> photos = [] {
        std::array<platform::Bytes, 3> made;
        for (size_t index = 0; index < made.size(); ++index) {
            sampleserver::PictureCanvas canvas(kPhotoWidth, kPhotoHeight,
                                               {0.3 + 0.2 * double(index), 0.5, 0.6});
            for (int stripe = 0; stripe < 40; ++stripe)
                canvas.fillRect(stripe * 80.0, 0, 40, kPhotoHeight, {0.1 * (stripe % 7), 0.4, 0.2});
            made[index] = canvas.jpeg(0.9);
        }
        return made;
    }();
    return photos;
}

void BM_PrepareThreePhotos(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::shared_ptr<platform::Image>> kept;
        for (const auto& bytes : cameraPhotos()) kept.push_back(ReportPhotos::limitedFromFile(bytes));
        benchmark::DoNotOptimize(ReportPhotos::uploadText(kept));
    }
}

void BM_FullDecodeThenResize(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& bytes : cameraPhotos()) {
            auto kept =
                GlobalFunction::LitmitImgSize(ReportPhotos::kLongerSide, *platform::Image::decode(bytes));
            benchmark::DoNotOptimize(kept);
        }
    }
}

// What the main thread does with the three prepared photos: keep them and show them in the slots.
void BM_MainThreadTakesThreePhotos(benchmark::State& state) {
    std::vector<std::shared_ptr<platform::Image>> ready;
    for (const auto& bytes : cameraPhotos()) ready.push_back(ReportPhotos::limitedFromFile(bytes));
    std::vector<std::shared_ptr<platform::ImageView>> slots;
    for (int index = 0; index < 3; ++index)
        slots.push_back(std::make_shared<platform::ImageView>(platform::Rect::make(index * 74.0, 0, 64, 64)));
    for (auto _ : state) {
        std::vector<std::shared_ptr<platform::Image>> attached;
        for (size_t index = 0; index < ready.size(); ++index) {
            attached.push_back(ready[index]);
            slots[index]->setImage(attached.back());
        }
        benchmark::DoNotOptimize(attached);
    }
}

BENCHMARK(BM_PrepareThreePhotos)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FullDecodeThenResize)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MainThreadTakesThreePhotos)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void printRatios(const MedianReporter& medians) {
    const double prepared = medians.median("BM_PrepareThreePhotos"),
                 full = medians.median("BM_FullDecodeThenResize");
    if (prepared <= 0 || full <= 0) return;
    std::printf("\nmedian preparation of three photos %.1f ms, full decode and resize %.1f ms: ratio %.2f\n",
                prepared, full, prepared / full);
    std::printf("median main-thread share %.1f us for three photos\n",
                medians.median("BM_MainThreadTakesThreePhotos"));
}

}  // namespace

int main(int argc, char** argv) {
    return MedianReporter::run(argc, argv, printRatios);
}
