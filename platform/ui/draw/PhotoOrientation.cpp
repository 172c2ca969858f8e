#include "platform/ui/draw/PhotoOrientation.h"

#include "platform/ui/draw/ExifBlock.h"

#include <array>
#include <cstddef>

namespace platform {
namespace {

// Each orientation as what the shown picture reads from the stored one: shown (x, y) reads stored
// (x, y), or (y, x) when transposed, each coordinate then counted from the far side when mirrored.
struct Reading {
    bool transposed;
    bool mirroredAcross;  // stored x counts from the right
    bool mirroredDown;    // stored y counts from the bottom
};
constexpr std::array<Reading, 8> kReadings = {{
    {false, false, false},  // 1: as stored
    {false, true, false},   // 2: mirrored left to right
    {false, true, true},    // 3: turned half round
    {false, false, true},   // 4: mirrored top to bottom
    {true, false, false},   // 5: mirrored across the top-left diagonal
    {true, false, true},    // 6: stored turned a quarter anticlockwise, shown turned clockwise
    {true, true, true},     // 7: mirrored across the top-right diagonal
    {true, true, false},    // 8: stored turned a quarter clockwise, shown turned anticlockwise
}};

}  // namespace

PhotoOrientation PhotoOrientation::fromExif(std::span<const std::uint8_t> app1) {
    return PhotoOrientation(ExifBlock(app1).orientation());
}

PhotoOrientation::PhotoOrientation(int value) : value_(value >= 1 && value <= 8 ? value : 1) {}

bool PhotoOrientation::swapsSides() const {
    return kReadings[std::size_t(value_ - 1)].transposed;
}

// Walks the shown picture row by row; the stored pixel under it moves by a fixed step along a row and
// from row to row, so each pixel costs one add.
std::vector<std::uint32_t> PhotoOrientation::turnedUpright(const std::vector<std::uint32_t>& pixels,
                                                           int width, int height) const {
    const Reading reading = kReadings[std::size_t(value_ - 1)];
    const std::ptrdiff_t across = reading.mirroredAcross ? -1 : 1;
    const std::ptrdiff_t down = reading.mirroredDown ? -std::ptrdiff_t(width) : std::ptrdiff_t(width);
    const std::ptrdiff_t stepAlongRow = reading.transposed ? down : across;
    const std::ptrdiff_t stepToNextRow = reading.transposed ? across : down;
    const std::ptrdiff_t first = (reading.mirroredDown ? std::ptrdiff_t(height - 1) * width : 0) +
                                 (reading.mirroredAcross ? width - 1 : 0);
    const int shownWidth = reading.transposed ? height : width;
    const int shownHeight = reading.transposed ? width : height;
    std::vector<std::uint32_t> shown(pixels.size());
    auto out = shown.begin();
    for (int y = 0; y < shownHeight; ++y) {
        std::ptrdiff_t at = first + stepToNextRow * y;
        for (int x = 0; x < shownWidth; ++x, at += stepAlongRow) *out++ = pixels[std::size_t(at)];
    }
    return shown;
}

}  // namespace platform
