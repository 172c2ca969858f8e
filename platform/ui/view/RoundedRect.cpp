/*
 * Builds and fills rounded outlines with cairo, limiting the radius first so that the corner arcs
 * cannot overlap.
 */
#include "platform/ui/view/RoundedRect.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

double usableCornerRadius(double radius, const Rect& rect) {
    // The negated test also turns a NaN radius into 0.
    if (!(radius > 0)) return 0;
    // A radius of 30 on a 100 by 40 rectangle becomes 20.
    return std::min({radius, rect.width() / 2, rect.height() / 2});
}

void appendRoundedRect(cairo_t* context, const Rect& rect, double radius) {
    const double r = usableCornerRadius(radius, rect);
    if (r <= 0) {
        cairo_rectangle(context, rect.minX(), rect.minY(), rect.width(), rect.height());
        return;
    }
    constexpr double quarter = std::numbers::pi / 2;
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(context);
    cairo_arc(context, rect.maxX() - r, rect.minY() + r, r, -quarter, 0);
    cairo_arc(context, rect.maxX() - r, rect.maxY() - r, r, 0, quarter);
    cairo_arc(context, rect.minX() + r, rect.maxY() - r, r, quarter, 2 * quarter);
    cairo_arc(context, rect.minX() + r, rect.minY() + r, r, 2 * quarter, 3 * quarter);
    // Cairo joins the arcs with the side edges; closing adds the top one.
    cairo_close_path(context);
}

void fillRoundedRect(cairo_t* context, const Rect& rect, double radius, Color color) {
    if (!(color.alpha > 0)) return;
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
    appendRoundedRect(context, rect, radius);
    cairo_fill(context);
}

}  // namespace platform
