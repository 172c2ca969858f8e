/*
 * Draws a pin with cairo into an off-screen surface, copies the pixels into an Image and keeps
 * that result for every later call. Shapes are laid out in points, and the cairo scale turns them
 * into pixels.
 */
#include "platform/services/map/PinImage.h"

#include "platform/ui/draw/Image.h"

#include <cairo.h>

#include <cstring>
#include <numbers>
#include <vector>

namespace platform {

namespace {

constexpr int kScale = 2;
constexpr double kWidth = 22;
constexpr double kHeight = 32;

std::shared_ptr<const Image> drawPin() {
    const int width = int(kWidth) * kScale, height = int(kHeight) * kScale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, kScale, kScale);
    // The radius of 10 leaves one point around the head, so the outline, which reaches half its
    // width beyond the path, isn't cut off.
    const double r = kWidth / 2 - 1;
    const double cx = kWidth / 2, cy = r + 1;
    // A round head narrowing to the point at the bottom middle.
    cairo_move_to(cairo, cx, kHeight - 0.5);
    cairo_curve_to(cairo, cx - 2, kHeight - 9, cx - r, cy + r * 0.7, cx - r, cy);
    // With y growing downwards, the sweep from pi to 2 pi goes over the top, from the left side to
    // the right.
    cairo_arc(cairo, cx, cy, r, std::numbers::pi, 2 * std::numbers::pi);
    cairo_curve_to(cairo, cx + r, cy + r * 0.7, cx + 2, kHeight - 9, cx, kHeight - 0.5);
    cairo_close_path(cairo);
    cairo_set_source_rgb(cairo, 226 / 255.0, 58 / 255.0, 50 / 255.0);
    // Preserve keeps the path for the outline stroked next.
    cairo_fill_preserve(cairo);
    cairo_set_source_rgb(cairo, 150 / 255.0, 30 / 255.0, 26 / 255.0);
    cairo_set_line_width(cairo, 1);
    cairo_stroke(cairo);
    cairo_arc(cairo, cx, cy, r * 0.38, 0, 2 * std::numbers::pi);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_fill(cairo);
    cairo_destroy(cairo);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint32_t> pixels(size_t(width) * size_t(height));
    // Copied row by row, since cairo's stride may be wider than 44 * 4 = 176 bytes, and before the
    // surface that owns the data is destroyed.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(width)], data + size_t(y) * size_t(stride), size_t(width) * 4);
    cairo_surface_destroy(surface);
    auto image = Image::fromPixels(width, height, std::move(pixels));
    if (image) image->setScale(kScale);
    return image;
}

}  // namespace

std::shared_ptr<const Image> standardPinImage() {
    static const std::shared_ptr<const Image> pin = drawPin();
    return pin;
}

}  // namespace platform
