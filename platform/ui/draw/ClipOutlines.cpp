#include "platform/ui/draw/ClipOutlines.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Clear of an outline's edge by this much, a pixel is whole however cairo flattens its curves.
constexpr double kClearance = 1;

// The rectangle in device pixels where the context is neither turned nor unevenly scaled.
std::optional<Rect> deviceRect(cairo_t* context, const Rect& rect) {
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx != m.yy || !(m.xx > 0)) return std::nullopt;
    return Rect::make(m.x0 + rect.minX() * m.xx, m.y0 + rect.minY() * m.xx, rect.width() * m.xx,
                      rect.height() * m.xx);
}

bool insideWithClearance(Point p, const Rect& rect, double radius) {
    if (p.x < rect.minX() + kClearance || p.x > rect.maxX() - kClearance || p.y < rect.minY() + kClearance ||
        p.y > rect.maxY() - kClearance)
        return false;
    if (!(radius > 0)) return true;
    // Within a corner's square the point must lie inside its arc.
    const double cx = std::clamp(p.x, rect.minX() + radius, rect.maxX() - radius);
    const double cy = std::clamp(p.y, rect.minY() + radius, rect.maxY() - radius);
    return std::hypot(p.x - cx, p.y - cy) <= radius - kClearance;
}

}  // namespace

void ClipOutlines::enter(cairo_t* context, const Rect& bounds, double radius) {
    const auto rect = deviceRect(context, bounds);
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    outlines_.push_back(rect ? std::optional<Outline>(Outline{*rect, radius * m.xx}) : std::nullopt);
}

void ClipOutlines::leave() {
    outlines_.pop_back();
}

bool ClipOutlines::leaveWhole(cairo_t* context, const Rect& rect) const {
    if (outlines_.empty()) return true;
    const auto device = deviceRect(context, rect);
    if (!device) return false;
    const double left = std::floor(device->minX()), top = std::floor(device->minY());
    const double right = std::ceil(device->maxX()), bottom = std::ceil(device->maxY());
    // An outline is convex: with the pixels' four corners inside it, all of them are.
    const Point corners[] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    return std::ranges::all_of(outlines_, [&](const std::optional<Outline>& outline) {
        return outline && std::ranges::all_of(corners, [&](Point p) {
                   return insideWithClearance(p, outline->rect, outline->radius);
               });
    });
}

}  // namespace platform
