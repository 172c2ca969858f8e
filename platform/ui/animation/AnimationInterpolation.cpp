/*
 * Finds which animatable values differ between two states and computes the values part of the way
 * between them. Bit masks choose the properties, so the others in the target stay as they are.
 * Plain values are mixed number by number, while transforms are taken apart, mixed as angle,
 * scales and skew, and put together again.
 */
#include "platform/ui/animation/AnimationInterpolation.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Progress is not clamped here, so a value outside 0 ... 1 runs past the ends.
double mix(double from, double to, double progress) {
    return from + (to - from) * progress;
}

Point mix(Point from, Point to, double progress) {
    return {mix(from.x, to.x, progress), mix(from.y, to.y, progress)};
}

Rect mix(const Rect& from, const Rect& to, double progress) {
    return Rect::make(mix(from.minX(), to.minX(), progress), mix(from.minY(), to.minY(), progress),
                      mix(from.width(), to.width(), progress), mix(from.height(), to.height(), progress));
}

// Alpha is mixed apart from the colour channels: from clear black to opaque red, halfway is red
// 0.5 with alpha 0.5.
Color mix(const Color& from, const Color& to, double progress) {
    return {mix(from.red, to.red, progress), mix(from.green, to.green, progress),
            mix(from.blue, to.blue, progress), mix(from.alpha, to.alpha, progress)};
}

// A transform read as a rotation after an upper-triangular part: M = R(angle) * [[scaleX, skew],
// [0, scaleY]], plus the translation. A mirrored transform shows as a negative scaleY.
struct TransformParts {
    double angle = 0;
    double scaleX = 1;
    double scaleY = 1;
    double skew = 0;
    double tx = 0;
    double ty = 0;
};

// Turning the first column (a, b) back by its angle leaves (scaleX, 0); the same turn takes (c, d)
// to (skew, scaleY). A mirror with a = -1 and d = 1 reads as a half turn with scaleX 1 and scaleY
// -1.
TransformParts decompose(const AffineTransform& t) {
    const double scaleX = std::hypot(t.a, t.b);
    // When a and b are both zero there is no direction to read, so the angle is taken as 0.
    const double angle = scaleX > 0 ? std::atan2(t.b, t.a) : 0.0;
    const double cosine = std::cos(angle), sine = std::sin(angle);
    return {angle, scaleX, cosine * t.d - sine * t.c, cosine * t.c + sine * t.d, t.tx, t.ty};
}

// The inverse of decompose: the two must keep the same order of rotation and skew, or a transform
// would jump as its animation starts.
AffineTransform compose(const TransformParts& p) {
    const double cosine = std::cos(p.angle), sine = std::sin(p.angle);
    return {p.scaleX * cosine,
            p.scaleX * sine,
            cosine * p.skew - sine * p.scaleY,
            sine * p.skew + cosine * p.scaleY,
            p.tx,
            p.ty};
}

}  // namespace

// The comparison is exact, and the bits add up: a changed position and opacity give 1 + 8 = 9.
unsigned changedProperties(const AnimatableValues& a, const AnimatableValues& b) {
    unsigned changed = 0;
    if (a.position != b.position) changed |= AnimatedPosition;
    if (a.bounds != b.bounds) changed |= AnimatedBounds;
    if (a.transform != b.transform) changed |= AnimatedTransform;
    if (a.opacity != b.opacity) changed |= AnimatedOpacity;
    if (a.backgroundColor != b.backgroundColor) changed |= AnimatedBackgroundColor;
    if (a.borderWidth != b.borderWidth) changed |= AnimatedBorderWidth;
    return changed;
}

void copyProperties(AnimatableValues& into, const AnimatableValues& from, unsigned properties) {
    // With both ends equal and progress 0, mixing yields the source values, so the list of
    // properties is kept in one place.
    interpolateProperties(into, from, from, 0, properties);
}

void interpolateProperties(AnimatableValues& into, const AnimatableValues& from, const AnimatableValues& to,
                           double progress, unsigned properties) {
    if (properties & AnimatedPosition) into.position = mix(from.position, to.position, progress);
    if (properties & AnimatedBounds) into.bounds = mix(from.bounds, to.bounds, progress);
    if (properties & AnimatedTransform)
        into.transform = interpolateTransform(from.transform, to.transform, progress);
    if (properties & AnimatedOpacity) into.opacity = mix(from.opacity, to.opacity, progress);
    if (properties & AnimatedBackgroundColor) {
        into.backgroundColor = mix(from.backgroundColor, to.backgroundColor, progress);
    }
    if (properties & AnimatedBorderWidth) into.borderWidth = mix(from.borderWidth, to.borderWidth, progress);
}

AffineTransform interpolateTransform(const AffineTransform& from, const AffineTransform& to,
                                     double progress) {
    // The ends are returned untouched, free of the rounding that a trip through sines and cosines
    // would leave.
    if (progress <= 0) return from;
    if (progress >= 1) return to;
    const TransformParts a = decompose(from), b = decompose(to);
    // The shorter way round; a half turn keeps the direction its angle gives.
    const double turn = std::remainder(b.angle - a.angle, 2 * std::numbers::pi);
    // From 170 to -170 degrees the raw difference is -340, but the remainder is 20, so halfway
    // stands at 180 rather than 0.
    return compose({a.angle + turn * progress, mix(a.scaleX, b.scaleX, progress),
                    mix(a.scaleY, b.scaleY, progress), mix(a.skew, b.skew, progress),
                    mix(a.tx, b.tx, progress), mix(a.ty, b.ty, progress)});
}

}  // namespace platform
