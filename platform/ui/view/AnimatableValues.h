#pragma once
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

#include <optional>

namespace platform {

// The values of a layer that an animation moves between. The layer keeps its model copy here, changed at
// once by a setter; an animation keeps a presentation copy of the same struct and interpolates it.
struct AnimatableValues {
    Point position;             // the centre of the bounds, in the parent's coordinates
    Rect bounds;                // the origin is the scroll offset of the contents
    AffineTransform transform;  // applied about the centre
    double opacity = 1;
    Color backgroundColor = Color::clear();
    double borderWidth = 0;

    // The upright box the transformed bounds cover in the parent's coordinates.
    Rect frame() const;
    // Moves the centre to the frame's middle and sizes the bounds so that they cover the frame (see .cpp).
    void setFrame(Rect);

    // A point of the contents (bounds coordinates) in the parent's coordinates, and back; going back is
    // impossible while the transform squashes the layer flat.
    Point toParent(Point) const;
    std::optional<Point> fromParent(Point) const;

    bool operator==(const AnimatableValues&) const = default;
};

}  // namespace platform
