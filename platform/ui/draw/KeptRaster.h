#pragma once
#include "platform/ui/view/Geometry.h"

#include <cstddef>
#include <functional>
#include <optional>

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_matrix cairo_matrix_t;

namespace platform {

// Where a raster of something drawn around `origin` (a point in the context's user space) lies on the
// device pixels: whole pixels around the extent (given relative to the origin), the pixels per point, and
// where the origin lands within the raster. Compositing the raster at a whole-pixel place then gives the
// pixels a direct drawing would. None for a turned or unevenly scaled context, or a raster too large.
struct RasterGrid {
    double scale = 0;
    Point offset;
    int width = 0;
    int height = 0;
    std::size_t bytes() const { return std::size_t(width) * std::size_t(height) * 4; }  // ARGB
    bool operator==(const RasterGrid&) const = default;
};
// A raster over this share of its cache's budget would push out many others; what it shows is drawn
// directly instead.
inline constexpr std::size_t kLargestShareOfRasterBudget = 4;
// What noting a key without a raster counts against a budget, so notes are dropped in turn.
inline constexpr std::size_t kRasterNoteBytes = 64;
std::optional<RasterGrid> rasterGrid(cairo_t* context, Point origin, const Rect& extent);

// A new ARGB raster of the pixel size with `paint` drawn into it through the matrix; null when cairo
// cannot make one. The caller destroys it. A raster at hand of that size and kind (`reused`, taken over)
// is cleared and drawn into instead: its memory is already the process's.
cairo_surface_t* rasterise(int width, int height, const cairo_matrix_t& matrix,
                           const std::function<void(cairo_t*)>& paint, cairo_surface_t* reused = nullptr);
// Copies the raster into the context with its top-left corner on the device pixel (left, top), each
// pixel one for one, within the context's clip, blended at `alpha`.
void compositeRaster(cairo_t* context, cairo_surface_t* raster, double left, double top, double alpha = 1);

// The same on a grid: the raster of the grid's size with the origin at its place and one point the grid's
// pixels, and its copy with the grid's origin on `origin`'s place.
cairo_surface_t* rasterise(const RasterGrid& grid, const std::function<void(cairo_t*)>& paint,
                           cairo_surface_t* reused = nullptr);
void compositeRaster(cairo_t* context, cairo_surface_t* raster, Point origin, const RasterGrid& grid,
                     double alpha = 1);

}  // namespace platform
