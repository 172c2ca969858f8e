// A frame must be drawn well within the 16.7 ms a 60 Hz screen allows. This renders a full 320 x 568
// screen of about 150 views (texts, pictures, rounded bordered tiles) at scale 2, compares it with
// filling the same surface with one colour, and redraws a single 44-point row as a dirty region.
// The medians and their ratios are printed at the end of the run.
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RenderSurface.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/View.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr Rect kScreen{{0, 0}, {320, 568}};
constexpr double kScale = 2;
constexpr double kHeaderHeight = 64;
constexpr double kTileSide = 70;
constexpr double kRowHeight = 44;
constexpr double kFirstRowTop = kHeaderHeight + 2 * (kTileSide + 8) + 8;

std::shared_ptr<Image> picture(int side, std::uint32_t tint) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) pixels.push_back((x / 8 + y / 8) % 2 ? tint : 0xFFF0F0F0u);
    return Image::fromPixels(side, side, std::move(pixels));
}

std::shared_ptr<Label> label(Rect frame, const char* text, double size, Color color) {
    auto view = std::make_shared<Label>(frame);
    view->setText(text);
    view->setFont(Font::systemFont(size));
    view->setTextColor(color);
    return view;
}

std::shared_ptr<View> roundedTile(Rect frame, double radius) {
    auto tile = std::make_shared<View>(frame);
    tile->setBackgroundColor(Color::white(1, 1));
    tile->layer().setCornerRadius(radius);
    tile->layer().setBorderWidth(1);
    tile->layer().setBorderColor(Color::fromRGBA255(200, 200, 205));
    tile->setClipsToBounds(true);
    return tile;
}

void addHeader(View& screen) {
    auto header = std::make_shared<View>(Rect::make(0, 0, 320, kHeaderHeight));
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setFrame(header->bounds());
    gradient->setColors({Color::fromRGBA255(20, 90, 200), Color::fromRGBA255(60, 140, 230)});
    header->layer().addSublayer(gradient);
    header->addSubview(label(Rect::make(100, 24, 120, 36), "路况监控", 20, Color::white(1, 1)));
    header->addSubview(label(Rect::make(6, 2, 60, 16), "中国移动", 11, Color::white(1, 1)));
    header->addSubview(label(Rect::make(140, 2, 40, 16), "18:30", 11, Color::white(1, 1)));
    header->addSubview(label(Rect::make(280, 2, 34, 16), "87%", 11, Color::white(1, 1)));
    screen.addSubview(header);
}

std::shared_ptr<View> countBadge(Rect frame, const char* count) {
    auto badge = roundedTile(frame, frame.height() / 2);
    badge->setBackgroundColor(Color::fromRGBA255(220, 40, 40));
    badge->addSubview(
        label(Rect::make(6, 2, frame.width() - 8, frame.height() - 4), count, 11, Color::white(1, 1)));
    return badge;
}

// Two rows of four tiles, each a picture with a caption and a count.
void addTiles(View& screen, const std::vector<std::shared_ptr<Image>>& pictures) {
    const char* captions[] = {"违章查询", "限行提醒", "路况监控", "事故快处"};
    for (int i = 0; i < 8; ++i) {
        const double left = 8 + (i % 4) * (kTileSide + 8),
                     top = kHeaderHeight + 8 + (i / 4) * (kTileSide + 8);
        auto tile = roundedTile(Rect::make(left, top, kTileSide, kTileSide), 10);
        auto icon = std::make_shared<Button>(Rect::make(0, 0, kTileSide, 50));
        icon->setBackgroundImage(pictures[size_t(i) % pictures.size()]);
        tile->addSubview(icon);
        tile->addSubview(
            label(Rect::make(4, 50, kTileSide - 8, 20), captions[i % 4], 12, {0.2, 0.2, 0.2, 1}));
        tile->addSubview(countBadge(Rect::make(kTileSide - 26, 4, 22, 16), "3"));
        screen.addSubview(tile);
    }
}

// List rows: a picture, a title, a detail, a time, a status dot and word, a rounded badge with a count, a
// disclosure sign and a separator.
void addRows(View& screen, const std::vector<std::shared_ptr<Image>>& pictures) {
    for (int row = 0; kFirstRowTop + row * kRowHeight < kScreen.height(); ++row) {
        auto cell = std::make_shared<View>(Rect::make(0, kFirstRowTop + row * kRowHeight, 320, kRowHeight));
        cell->setBackgroundColor(Color::white(1, 1));
        auto icon = std::make_shared<Button>(Rect::make(8, 4, 36, 36));
        icon->setImage(pictures[size_t(row) % pictures.size()]->resized(36, 36));
        cell->addSubview(icon);
        cell->addSubview(label(Rect::make(52, 3, 180, 20), "人民路与解放路交叉口", 15, {0, 0, 0, 1}));
        cell->addSubview(label(Rect::make(52, 23, 180, 16), "由东向西 京A12345", 12, {0.4, 0.4, 0.4, 1}));
        cell->addSubview(label(Rect::make(236, 4, 44, 16), "18:30", 11, {0.5, 0.5, 0.5, 1}));
        auto dot = roundedTile(Rect::make(236, 26, 10, 10), 5);
        dot->setBackgroundColor(Color::fromRGBA255(40, 180, 60));
        cell->addSubview(dot);
        cell->addSubview(label(Rect::make(248, 22, 30, 16), "畅通", 11, {0.2, 0.6, 0.2, 1}));
        cell->addSubview(countBadge(Rect::make(278, 12, 26, 20), "12"));
        cell->addSubview(label(Rect::make(307, 12, 10, 20), "›", 16, {0.6, 0.6, 0.6, 1}));
        auto separator = std::make_shared<View>(Rect::make(52, kRowHeight - 0.5, 268, 0.5));
        separator->setBackgroundColor({0.8, 0.8, 0.8, 1});
        cell->addSubview(separator);
        screen.addSubview(cell);
    }
}

// Five items across the bottom, each a picture above a caption, drawn over the list.
void addTabBar(View& screen, const std::vector<std::shared_ptr<Image>>& pictures) {
    auto bar = std::make_shared<View>(Rect::make(0, kScreen.height() - 49, 320, 49));
    bar->setBackgroundColor({0.1, 0.1, 0.12, 0.95});
    const char* titles[] = {"首页", "路况", "违章", "资讯", "更多"};
    for (int i = 0; i < 5; ++i) {
        auto item = std::make_shared<Button>(Rect::make(i * 64, 0, 64, 34));
        item->setImage(pictures[size_t(i) % pictures.size()]->resized(26, 26));
        bar->addSubview(item);
        bar->addSubview(label(Rect::make(i * 64 + 22, 34, 40, 14), titles[i], 10, Color::white(0.8, 1)));
    }
    screen.addSubview(bar);
}

size_t countViews(const View& view) {
    size_t count = 1;
    for (const auto& subview : view.subviews()) count += countViews(*subview);
    return count;
}

struct Scene {
    std::shared_ptr<View> screen = std::make_shared<View>(kScreen);
    std::unique_ptr<RenderSurface> surface = RenderSurface::create(kScreen.size, kScale);

    Scene() {
        screen->setBackgroundColor(Color::fromRGBA255(240, 240, 244));
        const std::vector<std::shared_ptr<Image>> pictures = {
            picture(72, 0xFF2A7AE2u), picture(72, 0xFFE2572Au), picture(72, 0xFF3AA655u)};
        addHeader(*screen);
        addTiles(*screen, pictures);
        addRows(*screen, pictures);
        addTabBar(*screen, pictures);
        Renderer::render(*screen, *surface);  // measure and cache the texts once, as a shown screen has
    }
};

Scene& scene() {
    static Scene shared;
    return shared;
}

void BM_FillOneColour(benchmark::State& state) {
    for (auto _ : state) {
        scene().surface->fill({0.94, 0.94, 0.96, 1});
        benchmark::DoNotOptimize(scene().surface->data());
    }
}

void BM_RenderFullFrame(benchmark::State& state) {
    for (auto _ : state) {
        Renderer::render(*scene().screen, *scene().surface);
        benchmark::DoNotOptimize(scene().surface->data());
    }
    state.counters["views"] = double(countViews(*scene().screen));
}

void BM_RenderOneRow(benchmark::State& state) {
    const Rect row = Rect::make(0, kFirstRowTop + 3 * kRowHeight, 320, kRowHeight);
    for (auto _ : state) {
        Renderer::render(*scene().screen, *scene().surface, row);
        benchmark::DoNotOptimize(scene().surface->data());
    }
}

BENCHMARK(BM_FillOneColour)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFullFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderOneRow)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The console report, then the medians side by side.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double fill = medians_["BM_FillOneColour"], frame = medians_["BM_RenderFullFrame"];
        const double row = medians_["BM_RenderOneRow"];
        if (fill <= 0 || frame <= 0) return;
        std::printf(
            "\nmedian full frame %.0f us = %.1f x one-colour fill (%.0f us); %.1f%% of a 16.7 ms frame\n",
            frame, frame / fill, fill, frame / 16667 * 100);
        std::printf("median one-row redraw %.0f us = %.3f of the full frame\n", row, row / frame);
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
