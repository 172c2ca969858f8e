#pragma once
#include "platform/ui/Geometry.h"

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files

namespace platform {

class Image;

// Draws the whole image stretched over a rectangle of the context's user space, filtered for quality.
void drawImage(cairo_t* context, const Image& image, const Rect& destination);

}  // namespace platform
