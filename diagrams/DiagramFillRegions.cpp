#include "diagrams/DiagramFillRegions.h"

#include "diagrams/DiagramRoadAreas.h"
#include "diagrams/StatisTypeCode.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::uint32_t kAlpha = 0xFF000000u;
constexpr std::uint32_t kNoFill = 0xFFFFFFFFu;  // no fill colour has alpha bits
constexpr std::size_t kPiecePixels = 16384;     // 64 kB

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
    bool copied = false;
    std::call_once(found_, [&] {
        findWhileCopying(pixels, base);
        copied = true;
    });
    const std::vector<std::uint32_t> colours = regionColours(states);
    if (copied) {
        for (const Run& run : runs_) {
            if (const std::uint32_t colour = colours[run.region]; colour != kNoFill)
                fillRun(pixels.data(), run.start, std::size_t(run.start) + run.length, colour, run.opaque);
        }
        return;
    }
    // The base is copied a cache-sized piece at a time and the runs of each piece are filled while it
    // is still in the cache, so every pixel goes to memory once; the runs are written in place.
    const std::uint32_t* source = base.data();
    auto run = runs_.begin();
    for (std::size_t piece = 0; piece < base.size(); piece += kPiecePixels) {
        const std::size_t pieceEnd = std::min(base.size(), piece + kPiecePixels);
        pixels.insert(pixels.end(), source + piece, source + pieceEnd);
        for (; run != runs_.end() && run->start < pieceEnd; ++run) {
            const std::uint32_t colour = colours[run->region];
            const std::size_t runEnd = std::size_t(run->start) + run->length;
            if (colour != kNoFill)
                fillRun(pixels.data(), std::max<std::size_t>(piece, run->start), std::min(runEnd, pieceEnd),
                        colour, run->opaque);
            if (runEnd > pieceEnd) break;  // its rest lies in the next piece
        }
    }
}

// Per region, the fill of its first seed with a drawable state, or kNoFill.
std::vector<std::uint32_t> DiagramFillRegions::regionColours(std::span<const std::int32_t> states) const {
    std::vector<std::uint32_t> colours(regions_.size(), kNoFill);
    for (std::size_t r = 0; r < regions_.size(); ++r) {
        for (const std::uint32_t seed : regions_[r].seeds) {
            if (seed >= states.size()) continue;
            if (const auto fill = StatisTypeCode::fillColour(states[seed])) {
                colours[r] = *fill;
                break;
            }
        }
    }
    return colours;
}

// The first render reads the road off its own copy of the base, whole rows a cache-sized piece at a
// time, while the piece is still in the cache.
void DiagramFillRegions::findWhileCopying(std::vector<std::uint32_t>& pixels,
                                          std::span<const std::uint32_t> base) {
    const auto width = std::size_t(width_), height = std::size_t(height_);
    const std::size_t pieceRows = std::max<std::size_t>(1, kPiecePixels / width);
    DiagramRoadAreas areas(width_, height_);
    for (std::size_t row = 0; row < height; row += pieceRows) {
        const std::size_t rowsEnd = std::min(height, row + pieceRows);
        pixels.insert(pixels.end(), base.begin() + std::ptrdiff_t(row * width),
                      base.begin() + std::ptrdiff_t(rowsEnd * width));
        for (std::size_t y = row; y < rowsEnd; ++y) areas.addRow(std::span(pixels).subspan(y * width, width));
    }
    keepRegions(areas);
}

// A region is the road area around one or more seeds; the runs of areas no seed reaches are left out.
void DiagramFillRegions::keepRegions(DiagramRoadAreas& areas) {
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
