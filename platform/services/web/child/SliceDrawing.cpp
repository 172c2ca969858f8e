/*
 * Renders one slice of a laid-out page into memory the caller provides, by wrapping that memory in
 * a cairo surface and mapping the part's points onto its pixels.
 */
#include "platform/services/web/child/SliceDrawing.h"

#include "platform/services/web/WebPage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {

void drawSlice(const WebPage& page, std::uint8_t* pixels, const Rect& part, double scale) {
    // Rounded up so a fractional edge still gets its pixel: 100.3 points at scale 2 make 201.
    const int width = int(std::ceil(part.width() * scale)), height = int(std::ceil(part.height() * scale));
    const int stride = width * 4;
    // On the web view's white, so the app copies the slice instead of blending it.
    std::fill_n(pixels, std::size_t(stride) * std::size_t(height), std::uint8_t(0xFF));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    cairo_t* context = cairo_create(surface);
    cairo_scale(context, scale, scale);
    // Set after the scale, so it counts in points and the part's corner lands on pixel 0, 0.
    cairo_translate(context, -part.minX(), -part.minY());
    cairo_rectangle(context, part.minX(), part.minY(), part.width(), part.height());
    cairo_clip(context);
    page.draw(context, part);
    cairo_destroy(context);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

}  // namespace platform
