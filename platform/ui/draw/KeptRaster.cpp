#include "platform/ui/draw/KeptRaster.h"

#include "platform/ui/draw/RasterMemory.h"

#include <cairo.h>

#include <cmath>

namespace platform {
namespace {

constexpr double kLargestRasterSide = 16384;
// Places within a pixel on one step of this grid draw the same pixels: it is pixman's, finer than cairo's
// 256th of a pixel for text. A scroll by whole pixels that lands a rounding error away still finds the
// raster.
constexpr double kOffsetSteps = 65536;

double quantised(double offset) {
    return std::round(offset * kOffsetSteps) / kOffsetSteps;
}

// The memory under a raster made by `newRaster`, given back when cairo lets the surface go.
struct RasterPixels {
    std::byte* memory;
    std::size_t bytes;
    static void giveBack(void* pixels) {
        const auto* held = static_cast<RasterPixels*>(pixels);
        RasterMemory::shared().release(held->memory, held->bytes);
        delete held;
    }
};

// A cleared ARGB surface over memory from the rasters' own (cairo's own memory when that has none).
cairo_surface_t* newRaster(int width, int height) {
    static const cairo_user_data_key_t pixelsKey{};
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    const std::size_t bytes = std::size_t(stride) * std::size_t(height);
    std::byte* memory = stride > 0 ? RasterMemory::shared().allocate(bytes) : nullptr;
    if (!memory) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_t* raster = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(memory),
                                                                  CAIRO_FORMAT_ARGB32, width, height, stride);
    auto* pixels = new RasterPixels{memory, bytes};
    if (cairo_surface_set_user_data(raster, &pixelsKey, pixels, RasterPixels::giveBack) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(raster);  // before its memory goes
        RasterPixels::giveBack(pixels);
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    return raster;
}

}  // namespace

std::optional<RasterGrid> rasterGrid(cairo_t* context, Point origin, const Rect& extent) {
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx != m.yy || !(m.xx > 0) || !std::isfinite(m.xx) ||
        !std::isfinite(m.x0) || !std::isfinite(m.y0))
        return std::nullopt;
    // On the grid first, so that a place a rounding error off a whole pixel gives the same raster size.
    const double x0 = quantised(m.x0 + origin.x * m.xx), y0 = quantised(m.y0 + origin.y * m.xx);
    const double left = std::floor(x0 + extent.minX() * m.xx);
    const double top = std::floor(y0 + extent.minY() * m.xx);
    const double right = std::ceil(x0 + extent.maxX() * m.xx);
    const double bottom = std::ceil(y0 + extent.maxY() * m.xx);
    if (!(right > left) || !(bottom > top) || right - left > kLargestRasterSide ||
        bottom - top > kLargestRasterSide)
        return std::nullopt;
    return RasterGrid{m.xx, {x0 - left, y0 - top}, int(right - left), int(bottom - top)};
}

cairo_surface_t* rasterise(int width, int height, const cairo_matrix_t& matrix,
                           const std::function<void(cairo_t*)>& paint, cairo_surface_t* reused) {
    cairo_surface_t* raster = reused ? reused : newRaster(width, height);
    if (cairo_surface_status(raster) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(raster);
        return nullptr;
    }
    cairo_t* context = cairo_create(raster);
    if (reused) {
        cairo_set_operator(context, CAIRO_OPERATOR_CLEAR);
        cairo_paint(context);
        cairo_set_operator(context, CAIRO_OPERATOR_OVER);
    }
    cairo_set_matrix(context, &matrix);
    paint(context);
    cairo_destroy(context);
    cairo_surface_flush(raster);
    return raster;
}

void compositeRaster(cairo_t* context, cairo_surface_t* raster, double left, double top, double alpha) {
    cairo_save(context);
    cairo_identity_matrix(context);
    cairo_set_source_surface(context, raster, left, top);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(context, alpha);
    cairo_restore(context);
}

cairo_surface_t* rasterise(const RasterGrid& grid, const std::function<void(cairo_t*)>& paint,
                           cairo_surface_t* reused) {
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, grid.scale, 0, 0, grid.scale, grid.offset.x, grid.offset.y);
    return rasterise(grid.width, grid.height, matrix, paint, reused);
}

void compositeRaster(cairo_t* context, cairo_surface_t* raster, Point origin, const RasterGrid& grid,
                     double alpha) {
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    compositeRaster(context, raster, std::round(m.x0 + origin.x * m.xx - grid.offset.x),
                    std::round(m.y0 + origin.y * m.yy - grid.offset.y), alpha);
}

}  // namespace platform
