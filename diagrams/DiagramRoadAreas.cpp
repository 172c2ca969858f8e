#include "diagrams/DiagramRoadAreas.h"

#include "diagrams/RoadPixelMask.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint32_t kWordBits = 64;
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::size_t kPixelsPerRun = 64;

}  // namespace

DiagramRoadAreas::DiagramRoadAreas(int width, int height)
    : width_(width), roadBits_(std::size_t(width) / kWordBits + 2, 0) {
    rowFirstRun_.reserve(std::size_t(height) + 1);
    rowFirstRun_.push_back(0);
    // About the runs a diagram's roads make: the list seldom grows, and room never written to costs
    // no memory.
    runs_.reserve(std::size_t(width) * std::size_t(height) / kPixelsPerRun);
}

void DiagramRoadAreas::addRow(std::span<const std::uint32_t> row) {
    const auto rowStart = static_cast<std::uint32_t>((rowFirstRun_.size() - 1) * std::size_t(width_));
    addRuns(row, rowStart, RoadPixelMask::scan(row, roadBits_.data()));
    rowFirstRun_.push_back(static_cast<std::uint32_t>(runs_.size()));
    const std::size_t rows = rowFirstRun_.size() - 1;
    if (rows > 1) joinRows(rowFirstRun_[rows - 2], rowFirstRun_[rows - 1], rowFirstRun_[rows]);
}

// The runs are read off the row's mask a word at a time: a bit set where a pixel differs from the one
// before marks where a run starts or ends. The mask ends in a clear word, so every run ends in it. A
// run's pixels are looked at again only in the rare row with a road pixel that is not fully opaque.
void DiagramRoadAreas::addRuns(std::span<const std::uint32_t> row, std::uint32_t rowStart, bool translucent) {
    const auto words = static_cast<std::uint32_t>((row.size() + kWordBits - 1) / kWordBits + 1);
    std::uint64_t before = 0;  // the last pixel of the word before, as its lowest bit
    std::uint32_t start = 0;
    bool inRun = false;
    for (std::uint32_t w = 0; w < words; ++w) {
        const std::uint64_t word = roadBits_[w];
        for (std::uint64_t edges = word ^ (word << 1 | before); edges; edges &= edges - 1) {
            const std::uint32_t x = w * kWordBits + std::uint32_t(std::countr_zero(edges));
            inRun = !inRun;
            if (inRun) {
                start = x;
                continue;
            }
            const bool opaque =
                !translucent || std::all_of(row.begin() + start, row.begin() + x,
                                            [](std::uint32_t pixel) { return pixel >= kOpaque; });
            runs_.push_back({rowStart + start, x - start, static_cast<std::uint32_t>(runs_.size()), opaque});
        }
        before = word >> (kWordBits - 1);
    }
}

// Walks the runs of two neighbouring rows side by side and joins every pair sharing a column. The
// upper row's runs are compared one row further on, where they would lie below themselves.
void DiagramRoadAreas::joinRows(std::uint32_t upperFirst, std::uint32_t lowerFirst, std::uint32_t lowerEnd) {
    const auto width = static_cast<std::uint32_t>(width_);
    std::uint32_t upper = upperFirst, lower = lowerFirst;
    while (upper < lowerFirst && lower < lowerEnd) {
        const std::uint32_t upperLeft = runs_[upper].start + width, lowerLeft = runs_[lower].start;
        const std::uint32_t upperEnd = upperLeft + runs_[upper].length,
                            lowerRight = lowerLeft + runs_[lower].length;
        if (upperLeft < lowerRight && lowerLeft < upperEnd) {
            const std::uint32_t a = areaOf(upper), b = areaOf(lower);
            runs_[std::max(a, b)].group = std::min(a, b);
        }
        if (upperEnd < lowerRight)
            ++upper;
        else
            ++lower;
    }
}

std::optional<std::uint32_t> DiagramRoadAreas::runAt(int x, int y) const {
    const std::size_t at = std::size_t(y) * std::size_t(width_) + std::size_t(x);
    const auto first = runs_.begin() + rowFirstRun_[std::size_t(y)];
    const auto end = runs_.begin() + rowFirstRun_[std::size_t(y) + 1];
    const auto after =
        std::upper_bound(first, end, at, [](std::size_t pixel, const Run& run) { return pixel < run.start; });
    if (after == first || at >= std::size_t(std::prev(after)->start) + std::prev(after)->length)
        return std::nullopt;
    return static_cast<std::uint32_t>(std::prev(after) - runs_.begin());
}

// Halves the path on the way, so later look-ups of the same area are short.
std::uint32_t DiagramRoadAreas::areaOf(std::uint32_t run) {
    while (runs_[run].group != run) {
        runs_[run].group = runs_[runs_[run].group].group;
        run = runs_[run].group;
    }
    return run;
}

// A run's group always comes before it, so one pass in order leads every run to its area's first.
std::vector<DiagramRoadAreas::Run> DiagramRoadAreas::takeRuns() {
    for (Run& run : runs_) run.group = runs_[run.group].group;
    return std::move(runs_);
}
