// A frame must be drawn well within the 16.7 ms a 60 Hz screen allows. This renders a full 320 x 568
// screen of about 150 views (texts, pictures, rounded bordered tiles) at scale 2, compares it with
// filling the same surface with one colour, and redraws a single 44-point row as a dirty region.
// The medians and their ratios are printed at the end of the run.
#include "bench/MedianReporter.h"
#include "bench/SampleScreen.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace bench;

namespace {

void BM_FillOneColour(benchmark::State& state) {
    RenderSurface& surface = *SampleScreen::shared().surface;
    for (auto _ : state) {
        surface.fill({0.94, 0.94, 0.96, 1});
        benchmark::DoNotOptimize(surface.data());
    }
}

void BM_RenderOneRow(benchmark::State& state) {
    SampleScreen& sample = SampleScreen::shared();
    const Rect row = Rect::make(0, kFirstRowTop + 3 * kRowHeight, 320, kRowHeight);
    for (auto _ : state) {
        Renderer::render(*sample.screen, *sample.surface, row);
        benchmark::DoNotOptimize(sample.surface->data());
    }
}

BENCHMARK(BM_FillOneColour)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFullFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFullFrameDrawnAfresh)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderOneRow)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void printRatios(const MedianReporter& medians) {
    const double fill = medians.median("BM_FillOneColour"), frame = medians.median("BM_RenderFullFrame");
    const double row = medians.median("BM_RenderOneRow");
    if (fill <= 0 || frame <= 0) return;
    std::printf("\nmedian full frame %.0f us = %.1f x one-colour fill (%.0f us); %.1f%% of a 16.7 ms frame\n",
                frame, frame / fill, fill, frame / 16667 * 100);
    std::printf("median one-row redraw %.0f us = %.3f of the full frame\n", row, row / frame);
}

}  // namespace

int main(int argc, char** argv) {
    return MedianReporter::run(argc, argv, printRatios);
}
