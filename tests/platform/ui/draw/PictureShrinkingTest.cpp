#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/PictureShrinking.h"

#include <cairo/cairo.h>  // the raster is a cairo surface
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// A diagram-like picture: one-pixel lines of three colours on a pale ground, a diagonal and a soft
// gradient, so a shift, a wrong scale or a swapped channel shows.
std::shared_ptr<Image> diagram(int width, int height) {
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0xFF000000u | std::uint32_t(200 + x * 55 / width) << 16 | 0xE0E0u;
            if (x % 7 == 3) pixel = 0xFFD02020u;
            if (y % 9 == 4) pixel = 0xFF20A040u;
            if (std::abs(x - y) < 2) pixel = 0xFF2040D0u;
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = pixel;
        }
    return Image::fromPixels(width, height, std::move(pixels));
}

std::shared_ptr<Image> filled(int width, int height, std::uint32_t pixel) {
    return Image::fromPixels(width, height, std::vector<std::uint32_t>(std::size_t(width * height), pixel));
}

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

Raster pixelsOf(cairo_surface_t* surface) {
    Raster raster{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < raster.height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
        raster.pixels.insert(raster.pixels.end(), row, row + raster.width);
    }
    cairo_surface_destroy(surface);
    return raster;
}

Raster shrunk(const Image& picture, int width, int height, const Rect& placed) {
    return pixelsOf(shrinkIntoRaster(picture, width, height, placed));
}

// The picture filled over its rectangle by cairo with its own good filter, as pictures draw otherwise.
Raster drawnByCairo(const Image& picture, int width, int height, const Rect& placed) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(surface);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture.cairoSurface());
    cairo_matrix_t toPicture;
    cairo_matrix_init_scale(&toPicture, picture.width() / placed.width(), picture.height() / placed.height());
    cairo_matrix_translate(&toPicture, -placed.minX(), -placed.minY());
    cairo_pattern_set_matrix(pattern, &toPicture);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(context, pattern);
    cairo_rectangle(context, placed.minX(), placed.minY(), placed.width(), placed.height());
    cairo_fill(context);
    cairo_pattern_destroy(pattern);
    cairo_destroy(context);
    return pixelsOf(surface);
}

int channel(std::uint32_t pixel, int c) {
    return int((pixel >> (8 * c)) & 0xFFu);
}

// How far two rasters of one size lie apart: the mean and the largest difference of a channel.
struct Apart {
    double meanLevels = 0;
    int mostLevels = 0;
};

Apart apart(const Raster& a, const Raster& b) {
    if (a.width != b.width || a.height != b.height) return {256, 256};
    double total = 0;
    int most = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            const int levels = std::abs(channel(a.pixels[i], c) - channel(b.pixels[i], c));
            total += levels;
            most = std::max(most, levels);
        }
    const double channels = double(a.pixels.size()) * 4;
    return {total / channels, most};
}

TEST(PictureShrinkingTest, AShrunkPictureLooksAsCairoFiltersItAtAnyPlaceWithinAPixel) {
    const auto picture = diagram(559, 697);
    for (const Rect placed : {Rect::make(0, 0, 410.6, 512), Rect::make(0.25, 0.5, 410.6, 512),
                              Rect::make(0.7, 0.1, 200, 300), Rect::make(0.5, 0, 70, 87.25)}) {
        SCOPED_TRACE(testing::Message() << placed.minX() << "," << placed.minY() << " " << placed.width());
        const int width = int(std::ceil(placed.maxX())), height = int(std::ceil(placed.maxY()));
        const Apart result =
            apart(shrunk(*picture, width, height, placed), drawnByCairo(*picture, width, height, placed));
        EXPECT_LE(result.meanLevels, 0.25);
        EXPECT_LE(result.mostLevels, 3);
    }
}

// A picture of one colour stays that colour; the pixels at its edges take the colour at the share of them
// it covers, as an antialiased fill gives them, and no colour exceeds its alpha.
TEST(PictureShrinkingTest, EdgePixelsWeighTheShareThePictureCovers) {
    constexpr std::uint32_t kTranslucentRed = 0x80800000u;  // premultiplied: red at half alpha
    const auto picture = filled(100, 60, kTranslucentRed);
    const Rect placed = Rect::make(0.25, 0.5, 40.5, 20);
    const Raster raster = shrunk(*picture, 41, 21, placed);
    ASSERT_EQ(raster.pixels.size(), std::size_t(41 * 21));
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x) {
            const double covered =
                std::max(0.0, std::min(x + 1.0, placed.maxX()) - std::max(double(x), placed.minX())) *
                std::max(0.0, std::min(y + 1.0, placed.maxY()) - std::max(double(y), placed.minY()));
            const std::uint32_t pixel = raster.pixels[std::size_t(y * raster.width + x)];
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_NEAR(channel(pixel, 3), 128 * covered, 1);
            EXPECT_NEAR(channel(pixel, 2), 128 * covered, 1);
            EXPECT_EQ(channel(pixel, 1), 0);
            EXPECT_LE(channel(pixel, 2), channel(pixel, 3));
        }
}

TEST(PictureShrinkingTest, OnlyPicturesShrunkBeyondBilinearFilteringAreAveraged) {
    const auto picture = filled(400, 200, 0xFF000000u);
    struct Case {
        Size placed;
        bool averaged;
    };
    const Case cases[] = {
        {{299, 149}, true},   // just under three quarters
        {{300, 150}, false},  // three quarters: bilinear
        {{200, 400}, true},   // one side shrunk, the other enlarged
        {{25, 12.5}, true},   // a sixteenth
        {{24, 12}, false},    // beyond: cairo's filter stops widening
        {{0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isShrunkForAveraging(*picture, c.placed), c.averaged)
            << c.placed.width << "x" << c.placed.height;
}

}  // namespace
