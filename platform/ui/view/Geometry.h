#pragma once
#include <array>
#include <initializer_list>
#include <optional>

namespace platform {

// Geometry in points, as the views use it: x grows to the right, y grows downwards.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    static Rect make(double x, double y, double width, double height) { return {{x, y}, {width, height}}; }
    // The smallest rectangle holding every point; empty at the origin for no points.
    static Rect boundingBox(std::initializer_list<Point> points);
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    Point center() const { return {midX(), midY()}; }
    std::array<Point, 4> corners() const {
        return {Point{minX(), minY()}, Point{maxX(), minY()}, Point{minX(), maxY()}, Point{maxX(), maxY()}};
    }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

    // The same area with a non-negative width and height.
    Rect standardized() const;
    // Left and top edges inside, right and bottom edges outside, so side-by-side rectangles never share a
    // point.
    bool containsPoint(Point) const;
    // Empty when the two are apart; rectangles that only touch give an empty rectangle on the shared edge.
    std::optional<Rect> intersection(const Rect&) const;
    bool intersects(const Rect& other) const;
    Rect unionWith(const Rect&) const;
    Rect insetBy(double dx, double dy) const {
        return make(minX() + dx, minY() + dy, width() - 2 * dx, height() - 2 * dy);
    }
    Rect offsetBy(double dx, double dy) const { return make(minX() + dx, minY() + dy, width(), height()); }
    bool operator==(const Rect&) const = default;
};

// A 2-D affine map, x' = a x + c y + tx and y' = b x + d y + ty: scales and rotations combine in one value.
struct AffineTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform makeRotation(double radians);  // clockwise on screen for a positive angle
    static AffineTransform makeTranslation(double x, double y) { return {1, 0, 0, 1, x, y}; }

    // This transform applied first, then `next`.
    AffineTransform concat(const AffineTransform& next) const;
    // A scale (or rotation, or translation) applied before this transform.
    AffineTransform scaled(double sx, double sy) const { return makeScale(sx, sy).concat(*this); }
    AffineTransform rotated(double radians) const { return makeRotation(radians).concat(*this); }
    AffineTransform translated(double x, double y) const { return makeTranslation(x, y).concat(*this); }
    // Empty when the transform squashes the plane onto a line or a point.
    std::optional<AffineTransform> inverted() const;

    bool isIdentity() const { return *this == identity(); }
    Point apply(Point) const;
    // The smallest upright rectangle holding the transformed corners.
    Rect apply(const Rect&) const;
    bool operator==(const AffineTransform&) const = default;
};

}  // namespace platform
