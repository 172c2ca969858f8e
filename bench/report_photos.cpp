// Preparing the three photos of a report for upload: each 3264 x 2448 camera JPEG is decoded (by
// libjpeg's DCT scaling straight to the smallest size covering 400), brought to 400 on its longer side,
// encoded as JPEG at quality 0.2 in Base64, and the three texts joined. This runs off the main thread;
// it is set against the same work from a plain full decode: the high-quality resize, the encoding and
// the Base64 of the same photos. The photos are made here with a photograph's detail (gradients, fine
// noise, hard edges), so decoding and encoding them costs what a camera's does. The main thread's share,
// taking the three finished photos into the form's slots, is measured on its own.
#include "bench/MedianReporter.h"
#include "events/ReportPhotos.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/Image.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace bench;

namespace {

constexpr int kPhotoWidth = 3264;
constexpr int kPhotoHeight = 2448;

// A street scene's ingredients in code: a sky-to-road gradient, grain on every pixel, and a scatter of
// sharp-edged blocks (cars, signs, windows) of many colours.
std::vector<std::uint32_t> detailedPixels(std::uint32_t seed) {
    std::minstd_rand noise(seed);
    std::vector<std::uint32_t> pixels(size_t(kPhotoWidth) * kPhotoHeight);
    for (int y = 0; y < kPhotoHeight; ++y) {
        const int shade = 40 + 160 * y / kPhotoHeight;
        for (int x = 0; x < kPhotoWidth; ++x) {
            const int grain = int(noise() % 48) - 24;
            const auto channel = [&](int base) { return std::uint32_t(std::clamp(base + grain, 0, 255)); };
            pixels[size_t(y) * kPhotoWidth + x] = 0xFF000000u | channel(shade) << 16 |
                                                  channel(shade + x * 60 / kPhotoWidth) << 8 |
                                                  channel(220 - shade / 2);
        }
    }
    for (int block = 0; block < 400; ++block) {
        const int left = int(noise() % kPhotoWidth), top = int(noise() % kPhotoHeight);
        const int right = std::min(kPhotoWidth, left + 20 + int(noise() % 300));
        const int bottom = std::min(kPhotoHeight, top + 10 + int(noise() % 200));
        const std::uint32_t colour = 0xFF000000u | (noise() & 0xFFFFFFu);
        for (int y = top; y < bottom; ++y)
            std::fill(pixels.begin() + std::ptrdiff_t(size_t(y) * kPhotoWidth + left),
                      pixels.begin() + std::ptrdiff_t(size_t(y) * kPhotoWidth + right), colour);
    }
    return pixels;
}

const std::array<platform::Bytes, 3>& cameraPhotos() {
    static const std::array<platform::Bytes, 3> photos = [] {
        std::array<platform::Bytes, 3> made;
        for (size_t index = 0; index < made.size(); ++index)
            made[index] = *platform::Image::fromPixels(kPhotoWidth, kPhotoHeight,
                                                       detailedPixels(std::uint32_t(index + 1)))
                               ->jpegData(0.9);
        return made;
    }();
    return photos;
}

double photoBytes() {
    double total = 0;
    for (const auto& bytes : cameraPhotos()) total += double(bytes.size());
    return total;
}

void BM_PrepareThreePhotos(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::shared_ptr<platform::Image>> kept;
        for (const auto& bytes : cameraPhotos()) kept.push_back(ReportPhotos::limitedFromFile(bytes));
        benchmark::DoNotOptimize(ReportPhotos::uploadText(kept));
    }
    state.counters["photo_bytes"] = photoBytes();
}

void BM_FullDecodeThenPrepare(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::shared_ptr<platform::Image>> kept;
        for (const auto& bytes : cameraPhotos())
            kept.push_back(ReportPhotos::limited(platform::Image::decode(bytes)));
        benchmark::DoNotOptimize(ReportPhotos::uploadText(kept));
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
BENCHMARK(BM_FullDecodeThenPrepare)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MainThreadTakesThreePhotos)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void printRatios(const MedianReporter& medians) {
    const double prepared = medians.median("BM_PrepareThreePhotos"),
                 full = medians.median("BM_FullDecodeThenPrepare");
    if (prepared <= 0 || full <= 0) return;
    std::printf(
        "\nthree photos of %.1f MB in all: median preparation %.1f ms, the same from a full decode %.1f ms: "
        "ratio %.2f\n",
        medians.counter("BM_PrepareThreePhotos", "photo_bytes") / 1e6, prepared, full, prepared / full);
    std::printf("median main-thread share %.1f us for three photos\n",
                medians.median("BM_MainThreadTakesThreePhotos"));
}

}  // namespace

int main(int argc, char** argv) {
    return MedianReporter::run(argc, argv, printRatios);
}
