#include "platform/ui/draw/ClipArea.h"

#include <cairo.h>

namespace platform {

bool showsInClip(cairo_t* context, const Rect& area) {
    double x1, y1, x2, y2;
    cairo_clip_extents(context, &x1, &y1, &x2, &y2);
    return area.intersects(Rect::make(x1, y1, x2 - x1, y2 - y1));
}

}  // namespace platform
