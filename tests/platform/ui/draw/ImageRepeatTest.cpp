#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageDrawing.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using namespace platform;

namespace {

const Rect kArea = Rect::make(0, 0, 40, 30);

// A picture whose every pixel differs from its neighbours, some of them half transparent.
std::shared_ptr<Image> patchwork(int width, int height) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = (x + y) % 3 == 0 ? 0x80 : 0xFF;
            const auto channel = [&](int seed) {
                return std::uint32_t((x * 37 + y * 91 + seed) % 256) * alpha / 255;
            };
            pixels.push_back(alpha << 24 | channel(0) << 16 | channel(85) << 8 | channel(170));
        }
    }
    return Image::fromPixels(width, height, std::move(pixels));
}

// The area drawn at the scale, on a grey ground, clipped to the area.
std::vector<std::uint32_t> drawn(double scale, const std::function<void(cairo_t*)>& draw) {
    const int width = int(kArea.width() * scale), height = int(kArea.height() * scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(surface);
    cairo_scale(context, scale, scale);
    cairo_set_source_rgb(context, 0.5, 0.5, 0.5);
    cairo_paint(context);
    cairo_rectangle(context, kArea.minX(), kArea.minY(), kArea.width(), kArea.height());
    cairo_clip(context);
    draw(context);
    cairo_destroy(context);
    cairo_surface_flush(surface);
    const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        pixels.insert(pixels.end(), data + y * stride, data + y * stride + width);
    cairo_surface_destroy(surface);
    return pixels;
}

}  // namespace

// A picture repeated over the area shows the very pixels of its copies drawn one by one: at its own size,
// stretched and shrunk, copies smaller and larger than the area, on a plain and a double-density surface.
TEST(ImageRepeat, LooksAsItsCopiesDrawnOneByOne) {
    const struct {
        int pictureWidth, pictureHeight;
        Rect tile;
    } cases[] = {
        {2, 3, Rect::make(3, 1, 2, 3)},     {2, 3, Rect::make(-4, 2, 5, 7)},
        {48, 32, Rect::make(1, 1, 1, 1)},   {16, 16, Rect::make(0, -5, 6, 6)},
        {20, 10, Rect::make(-7, 3, 12, 9)}, {20, 10, Rect::make(-7, 3, 50, 40)},
        {20, 10, Rect::make(2, 0, 3, 100)},
    };
    for (const double scale : {1.0, 2.0}) {
        for (const auto& each : cases) {
            const auto picture = patchwork(each.pictureWidth, each.pictureHeight);
            const Rect& tile = each.tile;
            const auto repeated = drawn(
                scale, [&](cairo_t* context) { drawImageRepeated(context, *picture, tile, true, true); });
            const auto oneByOne = drawn(scale, [&](cairo_t* context) {
                const double firstX = tile.minX() - std::ceil(tile.minX() / tile.width()) * tile.width();
                const double firstY = tile.minY() - std::ceil(tile.minY() / tile.height()) * tile.height();
                for (double y = firstY; y < kArea.maxY(); y += tile.height())
                    for (double x = firstX; x < kArea.maxX(); x += tile.width())
                        drawImage(context, *picture, Rect::make(x, y, tile.width(), tile.height()));
            });
            EXPECT_TRUE(repeated == oneByOne) << each.pictureWidth << "x" << each.pictureHeight << " as "
                                              << tile.width() << "x" << tile.height() << " at " << scale;
        }
    }
}

// A context cairo could not make (a surface taller than its largest image) is left as it is: asking one for
// its source hands out a pattern nobody frees.
TEST(ImageRepeat, NothingIsDrawnIntoAContextInAnErrorState) {
    cairo_surface_t* tooTall = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 99999);
    cairo_t* context = cairo_create(tooTall);
    ASSERT_NE(cairo_status(context), CAIRO_STATUS_SUCCESS);
    const cairo_status_t before = cairo_status(context);
    const auto picture = patchwork(2, 3);
    drawImage(context, *picture, Rect::make(0, 0, 1, 99999));
    drawImageRepeated(context, *picture, Rect::make(0, 0, 1, 3), true, true);
    EXPECT_EQ(cairo_status(context), before);
    cairo_destroy(context);
    cairo_surface_destroy(tooTall);
}
