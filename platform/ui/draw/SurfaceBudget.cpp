/*
 * Takes and drops cairo references for SurfaceBudget, whose header only forward-declares the
 * surface type; null is accepted by both.
 */
#include "platform/ui/draw/SurfaceBudget.h"

#include <cairo.h>

namespace platform {

cairo_surface_t* referenceKeptSurface(cairo_surface_t* surface) {
    return surface ? cairo_surface_reference(surface) : nullptr;
}

void releaseKeptSurface(cairo_surface_t* surface) {
    cairo_surface_destroy(surface);
}

}  // namespace platform
