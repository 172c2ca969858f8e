#include "platform/ui/view/AnimatableValues.h"

#include <cmath>

namespace platform {

namespace {

// The bounds placed with their centre at the origin, which is where the transform pivots.
Rect centredBounds(const Rect& bounds) {
    return Rect::make(-bounds.width() / 2, -bounds.height() / 2, bounds.width(), bounds.height());
}

// The bounds size whose transformed box has the given size. The box of a w x h rectangle is
// (|a| w + |c| h) x (|b| w + |d| h); solving that pair exactly round-trips every scale and every quarter
// turn. At angles where no non-negative size fits (such as 45 degrees, where every square box has many
// answers) the size is left alone.
std::optional<Size> boundsSizeCovering(Size box, const AffineTransform& t) {
    const double a = std::abs(t.a), b = std::abs(t.b), c = std::abs(t.c), d = std::abs(t.d);
    const double determinant = a * d - c * b;
    if (std::abs(determinant) < 1e-9) return std::nullopt;
    const Size size{(box.width * d - box.height * c) / determinant,
                    (box.height * a - box.width * b) / determinant};
    if (size.width < 0 || size.height < 0) return std::nullopt;
    return size;
}

}  // namespace

Rect AnimatableValues::frame() const {
    return transform.apply(centredBounds(bounds)).offsetBy(position.x, position.y);
}

// Setting a frame on a transformed view has no defined meaning on the phone. We keep the transform, put the
// centre in the middle of the frame and pick the bounds size that makes the frame read back as set, so
// frame accessors (set the left edge, keep the rest) behave under a scale; when no such size exists only
// the centre moves.
void AnimatableValues::setFrame(Rect frame) {
    frame = frame.standardized();
    position = {frame.midX() - transform.tx, frame.midY() - transform.ty};
    if (auto size = boundsSizeCovering(frame.size, transform)) bounds.size = *size;
}

Point AnimatableValues::toParent(Point p) const {
    const Point fromCentre{p.x - bounds.midX(), p.y - bounds.midY()};
    const Point moved = transform.apply(fromCentre);
    return {position.x + moved.x, position.y + moved.y};
}

std::optional<Point> AnimatableValues::fromParent(Point p) const {
    const auto inverse = transform.inverted();
    if (!inverse) return std::nullopt;
    const Point fromCentre = inverse->apply(Point{p.x - position.x, p.y - position.y});
    return Point{fromCentre.x + bounds.midX(), fromCentre.y + bounds.midY()};
}

}  // namespace platform
