#pragma once
#include "platform/ui/view/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;  // cairo itself stays in the .cpp files

namespace platform {

class Image;

// A picture drawn well below its own size, into a raster, by averaging the picture's pixels that each
// raster pixel covers. Cairo filters such a picture through pixman's general convolution, tap by tap for
// every pixel; the average it approximates, taken down the columns and then along the rows, costs a
// fraction of that. Raster pixels the picture covers in part weigh that part, as cairo's antialiased
// fill of the picture's rectangle gives them, and the picture's edge pixels stand for what lies beyond.

// Whether a picture of this pixel size shown over `placed` (in device pixels) is shrunk far enough for
// cairo's slow filter, and not so far that an average over every pixel would cost more than it saves.
bool isShrunkForAveraging(const Image& picture, const Size& placed);

// A new ARGB raster of the pixel size with the picture drawn over `placed`, its rectangle in the
// raster's pixels; null when cairo cannot make one. The caller destroys it.
cairo_surface_t* shrinkIntoRaster(const Image& picture, int width, int height, const Rect& placed);

}  // namespace platform
