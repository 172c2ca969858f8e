#include "tests/support/PhotoFiles.h"

#include "platform/ui/draw/Image.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace testsupport {

namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb kTopLeft{200, 30, 30};
constexpr Rgb kTopRight{240, 240, 240};
constexpr Rgb kLower{20, 20, 90};

Rgb uprightColourAt(const PhotoLook& look, int x, int y) {
    if (2 * y >= look.uprightHeight) return kLower;
    return 2 * x < look.uprightWidth ? kTopLeft : kTopRight;
}

int grey(const Rgb& rgb) {
    return (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]) / 1000;
}

// Where the upright picture's pixel (x, y) is stored, for a stored picture `width` pixels wide.
struct Stored {
    int width;
    int height;
};
Stored storedSize(const PhotoLook& look) {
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
            return {stored.height - 1 - sy, sx};  // shown turned a quarter clockwise
        case 8:
            return {sy, stored.width - 1 - sx};  // shown turned a quarter anticlockwise
        default:
            return {sx, sy};
    }
}

// The APP1 segment of a camera: "Exif", a little-endian TIFF header and one entry, the orientation.
std::vector<JOCTET> exifOrientation(int orientation) {
    return {'E',  'x',  'i', 'f', 0, 0, 'I', 'I', 42,
            0,    8,    0,   0,   0,  // header, first directory at 8
            1,    0,                  // one entry
            0x12, 0x01, 3,   0,   1, 0, 0,   0,   JOCTET(orientation),
            0,    0,    0,        // 0x0112, SHORT, 1 value
            0,    0,    0,   0};  // no next directory
}

std::vector<JSAMPLE> storedRow(const PhotoLook& look, int sy, int components) {
    const Stored stored = storedSize(look);
    std::vector<JSAMPLE> row;
    row.reserve(size_t(stored.width * components));
    for (int sx = 0; sx < stored.width; ++sx) {
        const auto [x, y] = uprightOf(look, sx, sy);
        const Rgb colour = uprightColourAt(look, x, y);
        if (look.ink == PhotoLook::Ink::Gray) {
            row.push_back(JSAMPLE(grey(colour)));
        } else if (look.ink == PhotoLook::Ink::Cmyk) {
            // As Adobe writes them, inverted: 255 is no ink. Black ink stays off.
            for (int channel : colour) row.push_back(JSAMPLE(channel));
            row.push_back(255);
        } else {
            for (int channel : colour) row.push_back(JSAMPLE(channel));
        }
    }
    return row;
}

}  // namespace

platform::Bytes photoJpeg(const PhotoLook& look) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    const Stored stored = storedSize(look);
    info.image_width = JDIMENSION(stored.width);
    info.image_height = JDIMENSION(stored.height);
    static constexpr struct {
        int components;
        J_COLOR_SPACE space;
    } kInks[] = {{3, JCS_RGB}, {1, JCS_GRAYSCALE}, {4, JCS_CMYK}};
    const auto ink = kInks[int(look.ink)];
    info.input_components = ink.components;
    info.in_color_space = ink.space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (look.progressive) jpeg_simple_progression(&info);
    info.write_JFIF_header = look.orientation == 0 && look.ink != PhotoLook::Ink::Cmyk;
    jpeg_start_compress(&info, TRUE);
    if (look.orientation) {
        const auto exif = exifOrientation(look.orientation);
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), unsigned(exif.size()));
    }
    for (int sy = 0; sy < stored.height; ++sy) {
        auto row = storedRow(look, sy, ink.components);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    platform::Bytes bytes(data, data + size);
    std::free(data);
    return bytes;
}

bool looksUpright(const platform::Image& picture, PhotoLook::Ink ink) {
    const auto colourAt = [&](double fx, double fy) {
        const std::uint32_t pixel = picture.pixel(int(fx * picture.width()), int(fy * picture.height()));
        return Rgb{int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
    };
    const auto near = [&](const Rgb& shown, const Rgb& expected) {
        const Rgb wanted =
            ink == PhotoLook::Ink::Gray ? Rgb{grey(expected), grey(expected), grey(expected)} : expected;
        for (size_t channel = 0; channel < 3; ++channel)
            if (std::abs(shown[channel] - wanted[channel]) > 40) return false;
        return true;
    };
    return near(colourAt(0.25, 0.25), kTopLeft) && near(colourAt(0.75, 0.25), kTopRight) &&
           near(colourAt(0.5, 0.75), kLower);
}

}  // namespace testsupport
