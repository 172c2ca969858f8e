#include "diagrams/DiagramFillRegions.h"

#include "diagrams/StatisTypeCode.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::uint32_t kAlpha = 0xFF000000u;
constexpr std::uint32_t kRoadGrey = 0x00C2C2C2u;
constexpr std::uint32_t kLastMark = 0x00FFFFFFu;

// While the regions are being found, a filled pixel holds its region's number where its colour was;
// the one number that would read as road grey is skipped.
std::uint32_t markOf(std::size_t region) {
    const auto mark = static_cast<std::uint32_t>(region);
    return mark < kRoadGrey ? mark : mark + 1;
}

std::size_t regionOfMark(std::uint32_t pixel) {
    const std::uint32_t mark = pixel & kLastMark;
    return mark < kRoadGrey ? mark : mark - 1;
}

}  // namespace

DiagramFillRegions::DiagramFillRegions(int width, int height, std::vector<Seed> seeds)
    : width_(width), height_(height), seeds_(std::move(seeds)) {}

void DiagramFillRegions::paint(std::span<std::uint32_t> pixels, std::span<const std::uint32_t> base,
                               std::span<const std::int32_t> states) {
    std::call_once(found_, [&] { find(pixels, base); });
    for (const Region& region : regions_) {
        std::optional<std::uint32_t> colour;
        for (const std::uint32_t seed : region.seeds) {
            if (seed < states.size() && (colour = StatisTypeCode::fillColour(states[seed]))) break;
        }
        for (std::size_t r = region.firstRun; r < region.firstRun + region.runCount; ++r) {
            const Run& run = runs_[r];
            std::uint32_t* const first = pixels.data() + run.start;
            if (!colour) {
                std::copy_n(base.data() + run.start, run.length, first);
            } else if (run.opaque) {
                std::fill_n(first, run.length, kAlpha | *colour);
            } else {
                for (std::uint32_t* pixel = first; pixel != first + run.length; ++pixel)
                    *pixel = (*pixel & kAlpha) | *colour;
            }
        }
    }
}

void DiagramFillRegions::find(std::span<std::uint32_t> pixels, std::span<const std::uint32_t> base) {
    for (std::uint32_t s = 0; s < seeds_.size(); ++s) {
        const Seed seed = seeds_[s];
        if (seed.x < 0 || seed.x >= width_ || seed.y < 0 || seed.y >= height_) continue;
        const std::size_t at = std::size_t(seed.y) * std::size_t(width_) + std::size_t(seed.x);
        if (!isRoadPixel(base[at])) continue;
        if (!isRoadPixel(pixels[at])) {  // an earlier seed's region
            regions_[regionOfMark(pixels[at])].seeds.push_back(s);
            continue;
        }
        if (regions_.size() >= kLastMark) continue;  // past 16 million regions the rest stay grey
        regions_.push_back({runs_.size(), 0, {s}});
        fillRegion(pixels, base, seed, markOf(regions_.size() - 1));
        regions_.back().runCount = runs_.size() - regions_.back().firstRun;
    }
    pending_ = {};
}

// A scan-line fill: each popped pixel grows into the whole run of road pixels on its row, and only
// the first pixel of each road run touching it above and below is pushed, so the stack stays small
// and nothing depends on the call depth.
void DiagramFillRegions::fillRegion(std::span<std::uint32_t> pixels, std::span<const std::uint32_t> base,
                                    Seed seed, std::uint32_t mark) {
    const auto width = std::size_t(width_);
    pending_.push_back(seed);
    while (!pending_.empty()) {
        const Seed at = pending_.back();
        pending_.pop_back();
        std::uint32_t* row = pixels.data() + std::size_t(at.y) * width;
        if (!isRoadPixel(row[at.x])) continue;
        int left = at.x;
        while (left > 0 && isRoadPixel(row[left - 1])) --left;
        int right = at.x;
        while (right + 1 < width_ && isRoadPixel(row[right + 1])) ++right;
        for (int x = left; x <= right; ++x) row[x] = (row[x] & kAlpha) | mark;
        const std::size_t start = std::size_t(at.y) * width + std::size_t(left);
        const auto length = static_cast<std::uint32_t>(right - left + 1);
        const bool opaque =
            std::all_of(base.begin() + std::ptrdiff_t(start), base.begin() + std::ptrdiff_t(start + length),
                        [](std::uint32_t pixel) { return (pixel & kAlpha) == kAlpha; });
        runs_.push_back({static_cast<std::uint32_t>(start), length, opaque});
        for (const int y : {at.y - 1, at.y + 1}) {
            if (y < 0 || y >= height_) continue;
            const std::uint32_t* next = pixels.data() + std::size_t(y) * width;
            for (int x = left; x <= right; ++x) {
                if (isRoadPixel(next[x]) && (x == left || !isRoadPixel(next[x - 1])))
                    pending_.push_back({x, y});
            }
        }
    }
}
