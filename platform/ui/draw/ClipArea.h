#pragma once
#include "platform/ui/view/Geometry.h"

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files

namespace platform {

// Whether any of an area of the context's user space lies inside its clip: what lies wholly outside (a
// partial frame's other parts) need not be drawn at all.
bool showsInClip(cairo_t* context, const Rect& area);
// Whether the clip is whole device pixels: no rounded or fractional edge blends what is drawn within it.
bool clipIsWholePixels(cairo_t* context);
// Whether an area of the context's user space covers every pixel of its clip whole, the clip being whole
// device pixels: what the area's opaque fill paints over then leaves no trace.
bool coversClip(cairo_t* context, const Rect& area);
// Narrows the clip to the whole device pixels an area of the user space covers, so no edge of it is
// blended; false when nothing of the clip is left.
bool clipToDevicePixels(cairo_t* context, const Rect& area);

}  // namespace platform
