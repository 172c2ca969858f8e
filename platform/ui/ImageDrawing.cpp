#include "platform/ui/ImageDrawing.h"

#include "platform/ui/Image.h"

#include <cairo.h>

namespace platform {

void drawImage(cairo_t* context, const Image& image, const Rect& destination) {
    if (destination.isEmpty() || image.width() <= 0 || image.height() <= 0) return;
    // The image's pixels are already cairo's ARGB32 rows without padding, so cairo reads them in place;
    // it only reads them, and the surface dies before this function returns.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width());
    if (stride != image.width() * 4) return;
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels().data()));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, image.width(),
                                                                   image.height(), stride);
    cairo_save(context);
    cairo_rectangle(context, destination.minX(), destination.minY(), destination.width(),
                    destination.height());
    cairo_clip(context);
    cairo_translate(context, destination.minX(), destination.minY());
    cairo_scale(context, destination.width() / image.width(), destination.height() / image.height());
    cairo_set_source_surface(context, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
    cairo_paint(context);
    cairo_restore(context);
    cairo_surface_destroy(surface);
}

}  // namespace platform
