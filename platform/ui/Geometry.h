/*
 * Plain value types for points, sizes and rectangles, compared member by member with exact
 * floating-point equality. A rectangle stores origin and size and computes its far edges: make(10,
 * 20, 30, 40) has maxX 40 and maxY 60.
 */
#pragma once

namespace platform {

// Geometry in points, as the views use it.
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
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    bool operator==(const Rect&) const = default;
};

}  // namespace platform
