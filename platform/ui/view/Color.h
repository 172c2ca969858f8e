/*
 * Plain colour values compared exactly, component by component; nothing here clamps them to the
 * range.
 */
#pragma once

namespace platform {

// A colour with components from 0 to 1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // 51 becomes 0.2, and alpha is scaled likewise.
    static Color fromRGBA255(double r, double g, double b, double a = 255) {
        return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
    }
    static Color white(double level, double alpha) { return {level, level, level, alpha}; }
    static Color clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
};

}  // namespace platform
