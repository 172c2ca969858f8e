#pragma once
#include "diagrams/DiagramRoadAreas.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

// The road areas the seeds of one diagram fill. A seed's area is the 4-connected region of road-grey
// pixels around it; where several seeds share a region, the first of them in list order with a
// drawable state colours all of it. The regions depend only on the base picture and the seed
// positions, which stay fixed while a diagram is shown, so they are found once, by the first render,
// as runs of pixels in picture order. Every render then copies the base a cache-sized piece at a time
// and fills the runs of the piece while it is in the cache.
class DiagramFillRegions {
public:
    struct Seed {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    DiagramFillRegions(int width, int height, std::vector<Seed> seeds);

    // The coloured picture of `base` for `states` (one per seed, in seed order): each region in the
    // fill of its first seed with a drawable state, a region without one as in `base`. `pixels` has
    // the size of the picture; what it holds is overwritten. Safe to call from several threads at once, each
    // with its own pixels.
    void paint(std::vector<std::uint32_t>& pixels, std::span<const std::uint32_t> base,
               std::span<const std::int32_t> states);

    // Red, green and blue exactly 194; the alpha byte is not looked at.
    static bool isRoadPixel(std::uint32_t pixel) { return (pixel & 0x00FFFFFFu) == 0x00C2C2C2u; }

private:
    // `group` is the run's region; an opaque run is painted without reading it.
    using Run = DiagramRoadAreas::Run;
    struct Region {
        std::vector<std::uint32_t> seeds;  // indices into the seed list, in list order
    };
    // Per region its fill colour, or kNoColour where none of its seeds has a drawable state.
    std::vector<std::uint32_t> coloursFor(std::span<const std::int32_t> states) const;
    void find(std::span<const std::uint32_t> base);
    void copyAndFill(std::vector<std::uint32_t>& pixels, std::span<const std::uint32_t> base,
                     const std::vector<std::uint32_t>& colours) const;
    void fill(std::uint32_t* pixels, std::size_t firstRun, std::size_t endRun,
              const std::vector<std::uint32_t>& colours) const;

    int width_;
    int height_;
    std::vector<Seed> seeds_;
    std::once_flag found_;
    std::size_t piecePixels_;                   // whole rows
    std::vector<Run> runs_;                     // every region's runs, in picture order
    std::vector<std::uint32_t> pieceFirstRun_;  // per piece of the picture, and one past the last
    std::vector<Region> regions_;
};
