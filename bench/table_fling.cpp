// A list has to keep up with a fling: every frame moves the table on, lays out the rows coming into view
// with cells from the reuse queue, and draws the screen again. This flings a table under the sample
// screen's header through 60 frames at scale 2, frame by frame on the virtual clock, and sets the median
// frame against the full-frame render of the sample screen in the same run. The flings of a repetition
// set off from rows spread from the top to the middle of the list, so the last goes past its middle row
// (past row 50,000 of 100,000): a cost that grows with the row's place shows. It also counts the cells the
// table made, which must not grow with the number of rows, and reports the deepest row shown.
#include "bench/MedianReporter.h"
#include "bench/SampleScreen.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace bench;

namespace {

constexpr int kFramesPerFling = 60;
constexpr int kFlingsPerRepetition = 10;
constexpr double kFrameInterval = 1.0 / 60;
constexpr int kSmallList = 1000;
constexpr int kLongList = 100000;

// A sample list row; its title and detail change with the row it shows, so texts are measured afresh.
class RowCell : public TableViewCell {
public:
    explicit RowCell(const std::shared_ptr<Image>& icon) : TableViewCell(TableViewCellStyle::Default, "row") {
        title_ = addRowContent(contentView(), icon);
    }
    void show(int row) {
        static const char* const roads[] = {"人民路与解放路交叉口", "中山路高架入口", "滨江大道隧道口",
                                            "北环路立交桥"};
        title_->setText(std::string(roads[row % 4]) + " " + std::to_string(row));
    }

private:
    std::shared_ptr<Label> title_;
};

class Rows : public TableViewDataSource {
public:
    explicit Rows(int count) : count_(count) {}
    int cellsMade = 0;

    int numberOfRowsInSection(TableView&, int) override { return count_; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath path) override {
        auto cell = std::static_pointer_cast<RowCell>(table.dequeueReusableCellWithIdentifier("row"));
        if (!cell) {
            cell = std::make_shared<RowCell>(pictures_[size_t(cellsMade) % pictures_.size()]);
            ++cellsMade;
        }
        cell->show(path.row);
        return cell;
    }

private:
    int count_;
    std::vector<std::shared_ptr<Image>> pictures_ = samplePictures();
};

// The sample screen's header and tab bar with a table between them, in a shown window.
class FlingScreen {
public:
    explicit FlingScreen(int rowCount) : rows_(rowCount) {
        RunLoop::main().useVirtualClock();
        const auto pictures = samplePictures();
        window_->setBackgroundColor(Color::fromRGBA255(240, 240, 244));
        addHeader(*window_);
        table_->setRowHeight(kRowHeight);
        table_->setDataSource(&rows_);
        window_->addSubview(table_);
        addTabBar(*window_, pictures);
        window_->makeKeyAndVisible();
        window_->layoutIfNeeded();
    }

    // From the given row at the top, a finger flicks 300 points up in a tenth of a second.
    void fling(int firstRow) {
        table_->setContentOffset({0, firstRow * kRowHeight});
        window_->layoutIfNeeded();
        fingers_.drag({160, 400}, {160, 100}, 0.1);
    }

    void drawNextFrame() {
        RunLoop::main().advance(kFrameInterval);
        window_->layoutIfNeeded();
        Renderer::render(*window_, *surface_);
        benchmark::DoNotOptimize(surface_->data());
    }

    int liveCells() const { return rows_.cellsMade; }
    int lastRowShown() const {
        const auto rows = table_->indexPathsForVisibleRows();
        return rows.empty() ? 0 : rows.back().row;
    }

private:
    Rows rows_;
    std::shared_ptr<Window> window_ = std::make_shared<Window>(kScreen);
    std::shared_ptr<TableView> table_ = std::make_shared<TableView>(
        Rect::make(0, kHeaderHeight, kScreen.width(), kScreen.height() - kHeaderHeight - kTabBarHeight));
    std::unique_ptr<RenderSurface> surface_ = RenderSurface::create(kScreen.size, kScale);
    TouchDriver fingers_;
};

// The row fling number `fling` of a repetition sets off from: the first from the top, the last from the
// middle row.
int startRow(int fling, int rowCount) {
    const int middle = rowCount / 2;
    return fling % kFlingsPerRepetition * middle / (kFlingsPerRepetition - 1);
}

// One iteration is one frame: the clock moves on by a frame, then layout and drawing. The flick that
// starts each fling, and the jump to its first row, are not timed.
void BM_TableFling(benchmark::State& state) {
    const int rowCount = static_cast<int>(state.range(0));
    FlingScreen screen(rowCount);
    int frame = 0;
    int deepestRow = 0;
    for (auto _ : state) {
        if (frame % kFramesPerFling == 0) {
            state.PauseTiming();
            screen.fling(startRow(frame / kFramesPerFling, rowCount));
            state.ResumeTiming();
        }
        ++frame;
        screen.drawNextFrame();
        deepestRow = std::max(deepestRow, screen.lastRowShown());
    }
    state.counters["live_cells"] = screen.liveCells();
    state.counters["deepest_row"] = deepestRow;
}

BENCHMARK(BM_RenderFullFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFullFrameDrawnAfresh)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TableFling)
    ->Arg(kSmallList)
    ->Arg(kLongList)
    ->Iterations(kFramesPerFling* kFlingsPerRepetition)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void printRatios(const MedianReporter& medians) {
    const double fullFrame = medians.median("BM_RenderFullFrame");
    if (fullFrame <= 0) return;
    std::printf("\nmedian full frame of the sample screen %.0f us\n", fullFrame);
    for (const int rows : {kSmallList, kLongList}) {
        const std::string run = "BM_TableFling/" + std::to_string(rows);
        const double frame = medians.median(run);
        if (frame <= 0) continue;
        std::printf(
            "%6d rows: median fling frame %.0f us = %.2f x the full frame, %.1f%% of 16.7 ms; %.0f live "
            "cells; deepest row shown %.0f\n",
            rows, frame, frame / fullFrame, frame / 16667 * 100, medians.counter(run, "live_cells"),
            medians.counter(run, "deepest_row"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    return MedianReporter::run(argc, argv, printRatios);
}
