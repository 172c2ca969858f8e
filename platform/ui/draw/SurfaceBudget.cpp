#include "platform/ui/draw/SurfaceBudget.h"

#include <cairo.h>

namespace platform {

void releaseKeptSurface(cairo_surface_t* surface) {
    cairo_surface_destroy(surface);
}

}  // namespace platform
