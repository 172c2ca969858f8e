#include "diagrams/DiagramFillRegions.h"

#include "diagrams/DiagramRoadAreas.h"
#include "diagrams/StatisTypeCode.h"

#include <emmintrin.h>

#include <algorithm>
#include <optional>

namespace {

constexpr std::uint32_t kAlpha = 0xFF000000u;
constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;  // fill colours have no alpha bits
constexpr std::size_t kLanePixels = 4;
constexpr std::size_t kPiecePixels = 4096;  // 16 kB: the piece and its runs stay in the first-level cache

}  // namespace

DiagramFillRegions::DiagramFillRegions(int width, int height, std::vector<Seed> seeds)
    : width_(width),
      height_(height),
      seeds_(std::move(seeds)),
      piecePixels_(std::max<std::size_t>(1, kPiecePixels / std::size_t(std::max(1, width))) *
                   std::size_t(std::max(1, width))) {}

void DiagramFillRegions::paint(std::vector<std::uint32_t>& pixels, std::span<const std::uint32_t> base,
                               std::span<const std::int32_t> states) {
    std::call_once(found_, [&] { find(base); });
    copyAndFill(pixels, base, coloursFor(states));
}

std::vector<std::uint32_t> DiagramFillRegions::coloursFor(std::span<const std::int32_t> states) const {
    std::vector<std::uint32_t> colours(regions_.size(), kNoColour);
    for (std::size_t r = 0; r < regions_.size(); ++r) {
        for (const std::uint32_t seed : regions_[r].seeds) {
            const std::optional<std::uint32_t> colour =
                seed < states.size() ? StatisTypeCode::fillColour(states[seed]) : std::nullopt;
            if (!colour) continue;
            colours[r] = *colour;
            break;
        }
    }
    return colours;
}

// Every pixel goes to memory once: the runs of each piece are filled right after it is copied, while
// it is still in the cache.
void DiagramFillRegions::copyAndFill(std::vector<std::uint32_t>& pixels, std::span<const std::uint32_t> base,
                                     const std::vector<std::uint32_t>& colours) const {
    for (std::size_t p = 0; p + 1 < pieceFirstRun_.size(); ++p) {
        const std::size_t first = p * piecePixels_;
        std::copy_n(base.data() + first, std::min(piecePixels_, base.size() - first), pixels.data() + first);
        fill(pixels.data(), pieceFirstRun_[p], pieceFirstRun_[p + 1], colours);
    }
}

// Runs are short, most of a road's width: an opaque one is written four pixels a store, the last
// store ending at the run's end.
void DiagramFillRegions::fill(std::uint32_t* pixels, std::size_t firstRun, std::size_t endRun,
                              const std::vector<std::uint32_t>& colours) const {
    for (std::size_t r = firstRun; r < endRun; ++r) {
        const Run run = runs_[r];
        const std::uint32_t colour = colours[run.group];
        if (colour == kNoColour) continue;
        std::uint32_t* at = pixels + run.start;
        if (run.opaque && run.length >= kLanePixels) {
            const __m128i lane = _mm_set1_epi32(int(kAlpha | colour));
            for (std::uint32_t i = 0; i + kLanePixels < run.length; i += kLanePixels)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(at + i), lane);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + run.length - kLanePixels), lane);
        } else {
            for (std::uint32_t i = 0; i < run.length; ++i) at[i] = (at[i] & kAlpha) | colour;
        }
    }
}

// The base is only read: a render writing its copy during the scan would have to come back to every
// road run after it, when the copy has left the cache. A region is the road area around one or more
// seeds; the runs of areas no seed reaches are left out.
void DiagramFillRegions::find(std::span<const std::uint32_t> base) {
    DiagramRoadAreas areas(width_, height_);
    const auto width = std::size_t(width_);
    for (std::size_t row = 0; row < base.size(); row += width) areas.addRow(base.subspan(row, width));
    std::vector<std::int32_t> regionOfArea(areas.runCount(), -1);
    for (std::uint32_t s = 0; s < seeds_.size(); ++s) {
        const Seed seed = seeds_[s];
        if (seed.x < 0 || seed.x >= width_ || seed.y < 0 || seed.y >= height_) continue;
        const std::optional<std::uint32_t> run = areas.runAt(seed.x, seed.y);
        if (!run) continue;
        std::int32_t& region = regionOfArea[areas.areaOf(*run)];
        if (region < 0) {
            region = static_cast<std::int32_t>(regions_.size());
            regions_.emplace_back();
        }
        regions_[std::size_t(region)].seeds.push_back(s);
    }
    // The runs of areas no seed reaches are dropped in place, each kept one taking its region.
    runs_ = areas.takeRuns();
    pieceFirstRun_.assign(1, 0);
    std::size_t kept = 0;
    for (const Run run : runs_) {
        const std::int32_t region = regionOfArea[run.group];
        if (region < 0) continue;
        while (pieceFirstRun_.size() <= run.start / piecePixels_)
            pieceFirstRun_.push_back(std::uint32_t(kept));
        runs_[kept++] = {run.start, run.length, static_cast<std::uint32_t>(region), run.opaque};
    }
    runs_.resize(kept);
    while (pieceFirstRun_.size() <= (base.size() + piecePixels_ - 1) / piecePixels_)
        pieceFirstRun_.push_back(std::uint32_t(kept));
}
