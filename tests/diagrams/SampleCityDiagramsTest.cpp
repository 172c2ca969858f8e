#include "platform/ui/Image.h"
#include "tools/sample-server/CityDiagrams.h"
#include "tools/sample-server/DiagramPictures.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

bool isRoad(std::uint32_t pixel) {
    return (pixel & 0xFFFFFF) == 0xC2C2C2;
}
bool isNearMiss(std::uint32_t pixel) {
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return !isRoad(pixel) && std::abs(r - 194) <= 1 && std::abs(g - 194) <= 1 && std::abs(b - 194) <= 1;
}

// The 4-connected road regions of a picture, numbered from 1; 0 off the road.
std::vector<int> roadRegions(const platform::Image& picture) {
    const int w = picture.width(), h = picture.height();
    std::vector<int> regions(size_t(w) * size_t(h), 0);
    int next = 0;
    for (int start = 0; start < w * h; ++start) {
        if (regions[size_t(start)] || !isRoad(picture.pixels()[size_t(start)])) continue;
        std::vector<int> stack{start};
        regions[size_t(start)] = ++next;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % w, y = at / w;
            for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const int n = ny * w + nx;
                if (regions[size_t(n)] || !isRoad(picture.pixels()[size_t(n)])) continue;
                regions[size_t(n)] = next;
                stack.push_back(n);
            }
        }
    }
    return regions;
}

// The main diagram's grey picture holds what a device's fill must cope with: crossings and cuts in
// greys one off the road's, soft road edges, streets whose links share one area, and one link whose
// marker misses its road.
TEST(SampleCityDiagrams, TheMainDiagramPictureExercisesTheFill) {
    const auto& diagram = sampleserver::cityDiagrams().front();
    const auto picture = platform::Image::decode(sampleserver::diagramPicture(diagram.id));
    ASSERT_TRUE(picture);
    size_t nearMiss = 0, softEdge = 0;
    for (const std::uint32_t pixel : picture->pixels()) {
        nearMiss += isNearMiss(pixel);
        const int r = (pixel >> 16) & 0xFF, b = pixel & 0xFF;
        softEdge += !isRoad(pixel) && !isNearMiss(pixel) && r > 200 && r < 240 && b > 190 && b < 230;
    }
    EXPECT_GT(nearMiss, 100u);
    EXPECT_GT(softEdge, 100u);

    const std::vector<int> regions = roadRegions(*picture);
    std::set<int> seen;
    int offRoad = 0, sharing = 0;
    for (const auto& link : diagram.links) {
        const int region = regions[size_t(link.y) * size_t(picture->width()) + size_t(link.x)];
        if (!region) ++offRoad;
        else if (!seen.insert(region).second) ++sharing;
    }
    EXPECT_EQ(offRoad, 1);
    EXPECT_GT(sharing, 0);
    EXPECT_GT(seen.size(), 20u);
}

}  // namespace
