/*
 * The arithmetic behind rectangles and affine maps. Rectangles may carry a negative width or
 * height, so the containment, intersection and union tests standardize their inputs first. A
 * transformed rectangle is the bounding box of its four mapped corners, so turning it and turning
 * it back can leave a larger one.
 */
#include "platform/ui/view/Geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

Rect Rect::boundingBox(std::initializer_list<Point> points) {
    if (points.size() == 0) return {};
    // Starting from a real point rather than zero keeps the origin out of the box.
    Point low = *points.begin();
    Point high = low;
    for (Point p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return make(low.x, low.y, high.x - low.x, high.y - low.y);
}

Rect Rect::standardized() const {
    // An x of 10 with width -4 becomes an x of 6 with width 4.
    return make(std::min(minX(), maxX()), std::min(minY(), maxY()), std::abs(width()), std::abs(height()));
}

bool Rect::containsPoint(Point p) const {
    const Rect r = standardized();
    return p.x >= r.minX() && p.x < r.maxX() && p.y >= r.minY() && p.y < r.maxY();
}

std::optional<Rect> Rect::intersection(const Rect& other) const {
    const Rect r1 = standardized();
    const Rect r2 = other.standardized();
    const double left = std::max(r1.minX(), r2.minX());
    const double top = std::max(r1.minY(), r2.minY());
    const double right = std::min(r1.maxX(), r2.maxX());
    const double bottom = std::min(r1.maxY(), r2.maxY());
    // Strict comparisons let touching edges through as a zero-sized overlap, which intersects()
    // then turns down.
    if (right < left || bottom < top) return std::nullopt;
    return make(left, top, right - left, bottom - top);
}

bool Rect::intersects(const Rect& other) const {
    const auto common = intersection(other);
    return common && !common->isEmpty();
}

Rect Rect::unionWith(const Rect& other) const {
    const Rect r1 = standardized();
    const Rect r2 = other.standardized();
    const double left = std::min(r1.minX(), r2.minX());
    const double top = std::min(r1.minY(), r2.minY());
    // Empty rectangles count too: one at the origin stretches the result to reach it.
    return make(left, top, std::max(r1.maxX(), r2.maxX()) - left, std::max(r1.maxY(), r2.maxY()) - top);
}

AffineTransform AffineTransform::makeRotation(double radians) {
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

AffineTransform AffineTransform::concat(const AffineTransform& next) const {
    // The translation passes through the next map as well: moving by 10 and then scaling by 2
    // gives a tx of 20.
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            tx * next.a + ty * next.c + next.tx,
            tx * next.b + ty * next.d + next.ty};
}

std::optional<AffineTransform> AffineTransform::inverted() const {
    const double determinant = a * d - b * c;
    // The finite check is needed because a NaN determinant would pass the size comparison.
    if (std::abs(determinant) < 1e-12 || !std::isfinite(determinant)) return std::nullopt;
    return AffineTransform{d / determinant,
                           -b / determinant,
                           -c / determinant,
                           a / determinant,
                           (c * ty - d * tx) / determinant,
                           (b * tx - a * ty) / determinant};
}

Point AffineTransform::apply(Point p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect AffineTransform::apply(const Rect& rect) const {
    const auto [p1, p2, p3, p4] = rect.corners();
    return Rect::boundingBox({apply(p1), apply(p2), apply(p3), apply(p4)});
}

}  // namespace platform
