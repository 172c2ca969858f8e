#include "diagrams/DiagramFillRegions.h"

#include "diagrams/DiagramRoadAreas.h"
#include "diagrams/StatisTypeCode.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::uint32_t kAlpha = 0xFF000000u;
constexpr std::size_t kPiecePixels = 16384;  // 64 kB

void fillRun(std::uint32_t* pixels, std::size_t first, std::size_t end, std::uint32_t colour, bool opaque) {
    if (opaque) {
        std::fill(pixels + first, pixels + end, kAlpha | colour);
    } else {
        for (std::size_t at = first; at < end; ++at) pixels[at] = (pixels[at] & kAlpha) | colour;
    }
}

}  // namespace

DiagramFillRegions::DiagramFillRegions(int width, int height, std::vector<Seed> seeds)
    : width_(width), height_(height), seeds_(std::move(seeds)) {}

void DiagramFillRegions::paint(std::vector<std::uint32_t>& pixels, std::span<const std::uint32_t> base,
                               std::span<const std::int32_t> states) {
    std::call_once(found_, [&] { find(base); });
    std::vector<std::optional<std::uint32_t>> colours(regions_.size());
    for (std::size_t r = 0; r < regions_.size(); ++r) {
        for (const std::uint32_t seed : regions_[r].seeds) {
            if (seed < states.size() && (colours[r] = StatisTypeCode::fillColour(states[seed]))) break;
        }
    }
    // The base is copied a cache-sized piece at a time and the runs of each piece are filled while it
    // is still in the cache, so every pixel goes to memory once; the runs are written in place.
    const std::uint32_t* source = base.data();
    auto run = runs_.begin();
    for (std::size_t piece = 0; piece < base.size(); piece += kPiecePixels) {
        const std::size_t pieceEnd = std::min(base.size(), piece + kPiecePixels);
        pixels.insert(pixels.end(), source + piece, source + pieceEnd);
        for (; run != runs_.end() && run->start < pieceEnd; ++run) {
            const std::optional<std::uint32_t> colour = colours[run->region];
            const std::size_t runEnd = std::size_t(run->start) + run->length;
            if (colour)
                fillRun(pixels.data(), std::max<std::size_t>(piece, run->start), std::min(runEnd, pieceEnd),
                        *colour, run->opaque);
            if (runEnd > pieceEnd) break;  // its rest lies in the next piece
        }
    }
}

// A region is the road area around one or more seeds; the runs of areas no seed reaches are left out.
void DiagramFillRegions::find(std::span<const std::uint32_t> base) {
    DiagramRoadAreas areas(width_, height_, base);
    std::vector<std::int32_t> regionOfArea(areas.runs().size(), -1);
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
    runs_.reserve(areas.runs().size());
    for (std::uint32_t r = 0; r < areas.runs().size(); ++r) {
        const std::int32_t region = regionOfArea[areas.areaOf(r)];
        if (region < 0) continue;
        const DiagramRoadAreas::Run run = areas.runs()[r];
        runs_.push_back({run.start, run.length, static_cast<std::uint32_t>(region), run.opaque});
    }
}
