/*
 * Makes JPEGs of a known three-colour picture, stored turned as an orientation tag says, and
 * checks that a decoded picture shows those colours the right way up. Each stored pixel is mapped
 * back to the upright pixel it stands for, whose colour is written in the chosen ink. Maker and
 * check share the same colours, so a change to one reaches both.
 */
#include "tests/support/PhotoFiles.h"

#include "platform/ui/draw/Image.h"
#include "tests/support/CameraPhoto.h"
#include "tests/support/JpegWriter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace testsupport {

namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb kTopLeft{200, 30, 30};
constexpr Rgb kTopRight{240, 240, 240};
constexpr Rgb kLower{20, 20, 90};

Rgb uprightColourAt(const PhotoLook& look, int x, int y) {
    // Doubling the coordinate avoids rounding the half: with a height of 5, row 2 is still upper
    // and row 3 is lower.
    if (2 * y >= look.uprightHeight) return kLower;
    return 2 * x < look.uprightWidth ? kTopLeft : kTopRight;
}

int grey(const Rgb& rgb) {
    // The weights add up to 1000, so white stays 240, while the red quarter gives 80830 / 1000 =
    // 80.
    return (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]) / 1000;
}

// Where the upright picture's pixel (x, y) is stored, for a stored picture `width` pixels wide.
struct Stored {
    int width;
    int height;
};
Stored storedSize(const PhotoLook& look) {
    // A quarter turn swaps the sides: a 40 x 30 upright picture is stored 30 x 40.
    const bool quarterTurn = look.orientation == 6 || look.orientation == 8;
    return quarterTurn ? Stored{look.uprightHeight, look.uprightWidth}
                       : Stored{look.uprightWidth, look.uprightHeight};
}

// The upright pixel that the stored pixel (sx, sy) shows once the orientation is applied.
std::pair<int, int> uprightOf(const PhotoLook& look, int sx, int sy) {
    const Stored stored = storedSize(look);
    switch (look.orientation) {
        case 3:
            return {stored.width - 1 - sx, stored.height - 1 - sy};
        case 6:
            // For that 40 x 30 picture, stored pixel (0, 0) is seen at the top right, (39, 0).
            return {stored.height - 1 - sy, sx};  // shown turned a quarter clockwise
        case 8:
            // Here stored pixel (0, 0) is seen at the bottom left, (0, 29).
            return {sy, stored.width - 1 - sx};  // shown turned a quarter anticlockwise
        default:
            return {sx, sy};
    }
}

std::vector<std::uint8_t> storedRow(const PhotoLook& look, int sy) {
    const Stored stored = storedSize(look);
    std::vector<std::uint8_t> row;
    row.reserve(std::size_t(stored.width) * 4);
    for (int sx = 0; sx < stored.width; ++sx) {
        const auto [x, y] = uprightOf(look, sx, sy);
        const Rgb colour = uprightColourAt(look, x, y);
        if (look.ink == PhotoLook::Ink::Gray) {
            row.push_back(std::uint8_t(grey(colour)));
        } else if (look.ink == PhotoLook::Ink::Cmyk) {
            // As Adobe writes them, inverted: 255 is no ink. Black ink stays off.
            for (int channel : colour) row.push_back(std::uint8_t(channel));
            // With black off, inverted cyan, magenta and yellow are the same numbers as red, green
            // and blue, so the channels above go in unchanged.
            row.push_back(255);
        } else {
            for (int channel : colour) row.push_back(std::uint8_t(channel));
        }
    }
    return row;
}

}  // namespace

platform::Bytes photoJpeg(const PhotoLook& look) {
    const Stored stored = storedSize(look);
    return writeJpeg(
        {.width = stored.width,
         .height = stored.height,
         .ink = look.ink,
         .progressive = look.progressive,
         .jfif = look.orientation == 0 && look.ink != PhotoLook::Ink::Cmyk,
         .app1 = look.orientation ? exifRecordingOrientation(look.orientation, false, look.exifThumbnail)
                                  : platform::Bytes{}},
        [&](int sy) { return storedRow(look, sy); });
}

bool looksUpright(const platform::Image& picture, PhotoLook::Ink ink) {
    const auto colourAt = [&](double fx, double fy) {
        const std::uint32_t pixel = picture.pixel(int(fx * picture.width()), int(fy * picture.height()));
        return Rgb{int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
    };
    const auto near = [&](const Rgb& shown, const Rgb& expected) {
        const Rgb wanted =
            ink == PhotoLook::Ink::Gray ? Rgb{grey(expected), grey(expected), grey(expected)} : expected;
        // The limit leaves room for JPEG loss but stays below the smallest gap between the areas
        // in grey, 80 against 27.
        for (size_t channel = 0; channel < 3; ++channel)
            if (std::abs(shown[channel] - wanted[channel]) > 40) return false;
        return true;
    };
    // The samples lie well inside each area, away from blurred edges. A mirrored picture swaps the
    // first two, and one turned half round shows dark blue in both.
    return near(colourAt(0.25, 0.25), kTopLeft) && near(colourAt(0.75, 0.25), kTopRight) &&
           near(colourAt(0.5, 0.75), kLower);
}

}  // namespace testsupport
