#include "platform/ui/draw/KeptRaster.h"

#include <cairo.h>

namespace platform {

cairo_surface_t* rasterise(int width, int height, const cairo_matrix_t& matrix,
                           const std::function<void(cairo_t*)>& paint) {
    cairo_surface_t* raster = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(raster) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(raster);
        return nullptr;
    }
    cairo_t* context = cairo_create(raster);
    cairo_set_matrix(context, &matrix);
    paint(context);
    cairo_destroy(context);
    cairo_surface_flush(raster);
    return raster;
}

void compositeRaster(cairo_t* context, cairo_surface_t* raster, double left, double top) {
    cairo_save(context);
    cairo_identity_matrix(context);
    cairo_set_source_surface(context, raster, left, top);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_NEAREST);
    cairo_paint(context);
    cairo_restore(context);
}

}  // namespace platform
