#include "platform/ui/draw/Image.h"
#include "tools/sample-server/CityDiagrams.h"
#include "tools/sample-server/DiagramPictures.h"

#include <gtest/gtest.h>

namespace {

bool isRoad(std::uint32_t pixel) {
    return (pixel & 0xFFFFFF) == 0xC2C2C2;
}
bool isNearMiss(std::uint32_t pixel) {
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return !isRoad(pixel) && std::abs(r - 194) <= 1 && std::abs(g - 194) <= 1 && std::abs(b - 194) <= 1;
}

// The main diagram's grey picture holds greys a device's fill must not take for road: crossings and
// cuts one off the road's grey, and soft road edges. (Shared areas and the marker that misses its
// road are checked with the diagram endpoints.)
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
}

}  // namespace
