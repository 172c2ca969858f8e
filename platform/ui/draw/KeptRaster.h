#pragma once
#include <functional>

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_matrix cairo_matrix_t;

namespace platform {

// A new ARGB raster of the pixel size with `paint` drawn into it through the matrix; null when cairo
// cannot make one. The caller destroys it.
cairo_surface_t* rasterise(int width, int height, const cairo_matrix_t& matrix,
                           const std::function<void(cairo_t*)>& paint);
// Copies the raster into the context with its top-left corner on the device pixel (left, top), each
// pixel one for one, within the context's clip.
void compositeRaster(cairo_t* context, cairo_surface_t* raster, double left, double top);

}  // namespace platform
