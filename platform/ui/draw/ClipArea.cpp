/*
 * Compares areas in user space with the context's clip and narrows that clip to device pixels. The
 * extents cairo reports are the clip's bounding box, so showsInClip may answer true for an area
 * beside a clip of another shape, but does not miss a visible one.
 */
#include "platform/ui/draw/ClipArea.h"

#include <cairo.h>

#include <cmath>

namespace platform {

bool showsInClip(cairo_t* context, const Rect& area) {
    double x1, y1, x2, y2;
    cairo_clip_extents(context, &x1, &y1, &x2, &y2);
    return area.intersects(Rect::make(x1, y1, x2 - x1, y2 - y1));
}

bool clipIsWholePixels(cairo_t* context) {
    // Cairo reports failure for a clip it cannot list as rectangles; the list is destroyed either
    // way.
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(context);
    const bool wholePixels = list->status == CAIRO_STATUS_SUCCESS;
    cairo_rectangle_list_destroy(list);
    return wholePixels;
}

bool coversClip(cairo_t* context, const Rect& area) {
    double x1, y1, x2, y2;
    cairo_clip_extents(context, &x1, &y1, &x2, &y2);
    return area.minX() <= x1 && area.minY() <= y1 && area.maxX() >= x2 && area.maxY() >= y2 &&
           clipIsWholePixels(context);
}

bool clipToDevicePixels(cairo_t* context, const Rect& area) {
    cairo_matrix_t user;
    cairo_get_matrix(context, &user);
    // A path is kept in device space: its extents under no transform are the device box it covers.
    cairo_new_path(context);
    cairo_rectangle(context, area.minX(), area.minY(), area.width(), area.height());
    // With no scaling, an area from 0.5 to 10.5 gives edges 0 and 11. The caller's matrix returns
    // before the final extents are read, and its current path is lost.
    cairo_identity_matrix(context);
    double left, top, right, bottom;
    cairo_path_extents(context, &left, &top, &right, &bottom);
    cairo_new_path(context);
    left = std::floor(left), top = std::floor(top);
    cairo_rectangle(context, left, top, std::ceil(right) - left, std::ceil(bottom) - top);
    cairo_clip(context);
    cairo_set_matrix(context, &user);
    cairo_clip_extents(context, &left, &top, &right, &bottom);
    return right > left && bottom > top;
}

}  // namespace platform
