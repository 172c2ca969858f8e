#pragma once
#include "platform/services/map/MercatorProjection.h"

#include <cmath>

namespace platform {

// What a map view looks at: the world point (MercatorProjection) at the middle of its bounds and a
// zoom level, where one world point covers 2^zoom points of the view.
struct MapCamera {
    Point centre;  // in world points
    double zoom = 12;
    Size viewSize;

    double scale() const { return std::exp2(zoom); }
    // Between world points and the view's bounds coordinates (origin at the top-left corner).
    Point viewPoint(Point world) const {
        const double s = scale();
        return {(world.x - centre.x) * s + viewSize.width / 2,
                (world.y - centre.y) * s + viewSize.height / 2};
    }
    Point worldPoint(Point view) const {
        const double s = scale();
        return {centre.x + (view.x - viewSize.width / 2) / s, centre.y + (view.y - viewSize.height / 2) / s};
    }
    Rect viewRect(const Rect& world) const {
        const Point origin = viewPoint(world.origin);
        const double s = scale();
        return Rect::make(origin.x, origin.y, world.width() * s, world.height() * s);
    }
    // The world points the view shows.
    Rect visibleWorld() const {
        const double s = scale();
        return Rect::make(centre.x - viewSize.width / 2 / s, centre.y - viewSize.height / 2 / s,
                          viewSize.width / s, viewSize.height / s);
    }
    bool operator==(const MapCamera&) const = default;
};

}  // namespace platform
