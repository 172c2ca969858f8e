#include "diagrams/DiagramRoadAreas.h"

#include "diagrams/DiagramFillRegions.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

static_assert(std::endian::native == std::endian::little, "the byte scan reads the first byte lowest");

constexpr std::size_t kWordBytes = 8;
constexpr std::uint64_t kAllOnes = 0x0101010101010101u;
constexpr std::uint32_t kOpaque = 0xFF000000u;

// The first index from `from` whose byte is (or, with `flip` all ones, is not) zero, or `end`.
std::uint32_t nextNonZero(const std::uint8_t* bytes, std::uint32_t from, std::uint32_t end,
                          std::uint64_t flip) {
    for (std::uint32_t at = from; at < end; at += kWordBytes) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, kWordBytes);
        word ^= flip;
        if (word) return std::min(end, at + std::uint32_t(std::countr_zero(word)) / 8);
    }
    return end;
}

}  // namespace

DiagramRoadAreas::DiagramRoadAreas(int width, int height, std::span<const std::uint32_t> base)
    : width_(width), base_(base), roadBytes_(std::size_t(width) + kWordBytes, 0) {
    rowFirstRun_.reserve(std::size_t(height) + 1);
    for (int y = 0; y < height; ++y) {
        const auto rowStart = static_cast<std::uint32_t>(std::size_t(y) * std::size_t(width));
        rowFirstRun_.push_back(static_cast<std::uint32_t>(runs_.size()));
        scanRow(base.subspan(rowStart, std::size_t(width)), rowStart);
        if (y > 0)
            joinRows(rowFirstRun_[std::size_t(y) - 1], rowFirstRun_.back(), std::uint32_t(runs_.size()));
    }
    rowFirstRun_.push_back(static_cast<std::uint32_t>(runs_.size()));
}

// The road test runs over the whole row first, a loop the compiler turns into vector compares (the
// file is built with vectorising on); the runs are then read off its bytes a word at a time.
void DiagramRoadAreas::scanRow(std::span<const std::uint32_t> row, std::uint32_t rowStart) {
    const auto width = static_cast<std::uint32_t>(row.size());
    const std::uint32_t* pixels = row.data();
    std::uint8_t* road = roadBytes_.data();
    for (std::uint32_t x = 0; x < width; ++x) road[x] = DiagramFillRegions::isRoadPixel(pixels[x]);
    for (std::uint32_t x = nextNonZero(road, 0, width, 0); x < width;) {
        const std::uint32_t end = nextNonZero(road, x, width + 1, kAllOnes);
        parent_.push_back(static_cast<std::uint32_t>(runs_.size()));
        const bool opaque =
            std::all_of(pixels + x, pixels + end, [](std::uint32_t pixel) { return pixel >= kOpaque; });
        runs_.push_back({rowStart + x, end - x, opaque});
        x = nextNonZero(road, end, width, 0);
    }
}

// Walks the runs of two neighbouring rows side by side and joins every pair sharing a column.
void DiagramRoadAreas::joinRows(std::uint32_t upperFirst, std::uint32_t lowerFirst, std::uint32_t lowerEnd) {
    const auto width = static_cast<std::uint32_t>(width_);
    std::uint32_t upper = upperFirst, lower = lowerFirst;
    while (upper < lowerFirst && lower < lowerEnd) {
        const std::uint32_t upperLeft = runs_[upper].start % width, lowerLeft = runs_[lower].start % width;
        const std::uint32_t upperEnd = upperLeft + runs_[upper].length,
                            lowerRight = lowerLeft + runs_[lower].length;
        if (upperLeft < lowerRight && lowerLeft < upperEnd) {
            const std::uint32_t a = areaOf(upper), b = areaOf(lower);
            parent_[std::max(a, b)] = std::min(a, b);
        }
        if (upperEnd < lowerRight)
            ++upper;
        else
            ++lower;
    }
}

std::optional<std::uint32_t> DiagramRoadAreas::runAt(int x, int y) const {
    const std::size_t at = std::size_t(y) * std::size_t(width_) + std::size_t(x);
    if (!DiagramFillRegions::isRoadPixel(base_[at])) return std::nullopt;
    const auto first = runs_.begin() + rowFirstRun_[std::size_t(y)];
    const auto end = runs_.begin() + rowFirstRun_[std::size_t(y) + 1];
    const auto after =
        std::upper_bound(first, end, at, [](std::size_t pixel, const Run& run) { return pixel < run.start; });
    return static_cast<std::uint32_t>(std::prev(after) - runs_.begin());
}

// Halves the path on the way, so later look-ups of the same area are short.
std::uint32_t DiagramRoadAreas::areaOf(std::uint32_t run) {
    while (parent_[run] != run) {
        parent_[run] = parent_[parent_[run]];
        run = parent_[run];
    }
    return run;
}
