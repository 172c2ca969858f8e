#include "diagrams/DiagramRoadAreas.h"

#include "diagrams/DiagramFillRegions.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint32_t kWordPixels = 64;
constexpr std::uint32_t kOpaque = 0xFF000000u;

struct Bits {
    std::uint64_t road = 0;
    std::uint64_t notOpaque = 0;
};

// Bit i for pixels[i], count at most 64: whether it is road, and whether its alpha is below full.
// Four pixels a compare where the processor has one for them.
Bits bitsOf(const std::uint32_t* pixels, std::uint32_t count) {
    Bits bits;
    std::uint32_t i = 0;
#if defined(__SSE2__)
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF), grey = _mm_set1_epi32(0x00C2C2C2);
    const __m128i alphaByte = _mm_set1_epi32(std::int32_t(kOpaque));
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const __m128i road = _mm_cmpeq_epi32(_mm_and_si128(four, colourBytes), grey);
        const __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(four, alphaByte), alphaByte);
        bits.road |= std::uint64_t(_mm_movemask_ps(_mm_castsi128_ps(road))) << i;
        bits.notOpaque |= std::uint64_t(_mm_movemask_ps(_mm_castsi128_ps(opaque)) ^ 0xF) << i;
    }
#endif
    for (; i < count; ++i) {
        bits.road |= std::uint64_t(DiagramFillRegions::isRoadPixel(pixels[i])) << i;
        bits.notOpaque |= std::uint64_t(pixels[i] < kOpaque) << i;
    }
    return bits;
}

std::uint64_t bitsFrom(std::uint32_t first) {
    return first >= kWordPixels ? 0 : ~std::uint64_t(0) << first;
}

}  // namespace

DiagramRoadAreas::DiagramRoadAreas(int width, int height) : width_(width) {
    rowFirstRun_.reserve(std::size_t(height) + 1);
    rowFirstRun_.push_back(0);
}

void DiagramRoadAreas::addRow(std::span<const std::uint32_t> row) {
    const auto y = static_cast<std::uint32_t>(rowFirstRun_.size() - 1);
    scanRow(row, y * std::uint32_t(width_));
    rowFirstRun_.push_back(static_cast<std::uint32_t>(runs_.size()));
    if (y > 0) joinRows(rowFirstRun_[y - 1], rowFirstRun_[y], rowFirstRun_[y + 1]);
}

// A run may cross words: it stays open until a word shows where it ends.
void DiagramRoadAreas::scanRow(std::span<const std::uint32_t> row, std::uint32_t rowStart) {
    const auto width = static_cast<std::uint32_t>(row.size());
    std::optional<Run> open;
    const auto close = [&] {
        parent_.push_back(static_cast<std::uint32_t>(runs_.size()));
        runs_.push_back(*open);
        open.reset();
    };
    for (std::uint32_t word = 0; word < width; word += kWordPixels) {
        const std::uint32_t count = std::min(kWordPixels, width - word);
        const Bits bits = bitsOf(row.data() + word, count);
        for (std::uint32_t x = 0; x < count;) {
            if (!open) {
                const std::uint64_t ahead = bits.road & bitsFrom(x);
                if (!ahead) break;
                x = std::uint32_t(std::countr_zero(ahead));
                open = Run{rowStart + word + x, 0, true};
            }
            const std::uint64_t gaps = ~bits.road & bitsFrom(x) & ~bitsFrom(count);
            const std::uint32_t end = gaps ? std::uint32_t(std::countr_zero(gaps)) : count;
            open->length += end - x;
            open->opaque = open->opaque && !(bits.notOpaque & bitsFrom(x) & ~bitsFrom(end));
            x = end;
            if (end < count) close();
        }
    }
    if (open) close();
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
    const auto first = runs_.begin() + rowFirstRun_[std::size_t(y)];
    const auto end = runs_.begin() + rowFirstRun_[std::size_t(y) + 1];
    const auto after =
        std::upper_bound(first, end, at, [](std::size_t pixel, const Run& run) { return pixel < run.start; });
    if (after == first || at - std::prev(after)->start >= std::prev(after)->length) return std::nullopt;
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
