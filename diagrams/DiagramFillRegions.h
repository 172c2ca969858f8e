#pragma once
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

// The road areas the seeds of one diagram fill. A seed's area is the 4-connected region of road-grey
// pixels around it; where several seeds share a region, the first of them in list order with a
// drawable state colours all of it. The regions depend only on the base picture and the seed
// positions, which stay fixed while a diagram is shown, so they are found once, by the first
// render, as runs of pixels in picture order; every render then copies the base and fills the runs
// in one pass.
class DiagramFillRegions {
public:
    struct Seed {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    DiagramFillRegions(int width, int height, std::vector<Seed> seeds);

    // The coloured picture of `base` for `states` (one per seed, in seed order): each region in the
    // fill of its first seed with a drawable state, a region without one as in `base`. `pixels` must
    // be empty with room for the whole picture. Safe to call from several threads at once, each with
    // its own pixels.
    void paint(std::vector<std::uint32_t>& pixels, std::span<const std::uint32_t> base,
               std::span<const std::int32_t> states);

    // Red, green and blue exactly 194; the alpha byte is not looked at.
    static bool isRoadPixel(std::uint32_t pixel) { return (pixel & 0x00FFFFFFu) == 0x00C2C2C2u; }

private:
    struct Run {
        std::uint32_t start;  // index of the first pixel
        std::uint32_t length;
        std::uint32_t region;
        bool opaque;  // every pixel of it fully opaque in the base picture: painted without reading it
    };
    struct Region {
        std::vector<std::uint32_t> seeds;  // indices into the seed list, in list order
    };
    void find(std::span<const std::uint32_t> base);

    int width_;
    int height_;
    std::vector<Seed> seeds_;
    std::once_flag found_;
    std::vector<Run> runs_;  // every region's runs, in picture order
    std::vector<Region> regions_;
};
