#include "diagrams/RoadPixelMask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kOpaqueRoadGrey = 0xFFC2C2C2u;
constexpr std::uint32_t kSeeThroughRoadGrey = 0x80C2C2C2u;  // road grey still, but not opaque
constexpr std::uint32_t kAlmostRoadGrey = 0xFFC2C2C3u;      // a shade off: no road
constexpr std::uint32_t kRoadsideWhite = 0xFFFFFFFFu;

struct RoadRowCase {
    const char* name;
    std::size_t length;
    std::vector<std::size_t> road;  // where the opaque road grey lies
    std::vector<std::size_t> seeThrough;
    std::vector<std::uint64_t> bits;  // the mask expected, word by word
    bool missesAlpha;
};

const RoadRowCase kRoadRows[] = {
    {"an empty row", 0, {}, {}, {}, false},
    {"one road pixel", 1, {0}, {}, {0x1}, false},
    {"the first and last of a word", 64, {0, 63}, {}, {0x8000000000000001}, false},
    {"one past a word", 65, {3, 64}, {}, {0x8, 0x1}, false},
    {"every lane of a wide compare",
     128,
     {0, 3, 4, 7, 8, 31, 32, 127},
     {},
     {0x0000000180000199, 0x8000000000000000},
     false},
    {"a see-through road pixel in a whole word", 128, {1}, {70}, {0x2, 0x40}, true},
    {"a see-through road pixel past the whole words", 130, {}, {129}, {0x0, 0x0, 0x2}, true},
};

std::vector<std::uint32_t> roadRowOf(const RoadRowCase& c) {
    std::vector<std::uint32_t> row(c.length);
    for (std::size_t x = 0; x < c.length; ++x) row[x] = x % 2 ? kRoadsideWhite : kAlmostRoadGrey;
    for (const std::size_t x : c.road) row[x] = kOpaqueRoadGrey;
    for (const std::size_t x : c.seeThrough) row[x] = kSeeThroughRoadGrey;
    return row;
}

// Both scans, whichever the machine would pick, mark the same pixels: the road grey at any alpha, in
// whole words and in the part word at the row's end.
TEST(RoadPixelMask, EitherCompareWidthMarksExactlyTheRoadGreyPixels) {
    for (const auto compares : {RoadPixelMask::Compares::Widest, RoadPixelMask::Compares::FourAtATime}) {
        for (const RoadRowCase& c : kRoadRows) {
            const std::vector<std::uint32_t> row = roadRowOf(c);
            std::vector<std::uint64_t> bits(c.bits.size(), ~std::uint64_t{0});
            EXPECT_EQ(RoadPixelMask::scan(row, bits.data(), compares), c.missesAlpha)
                << c.name << " " << int(compares);
            EXPECT_EQ(bits, c.bits) << c.name << " " << int(compares);
        }
    }
}

}  // namespace
