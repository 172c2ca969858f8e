#include "platform/ui/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The eased curves are cubic Béziers from (0, 0) to (1, 1) through two control points, the shapes the
// phone's animations use, so motion looks the same as on the device.
struct ControlPoints {
    double x1, y1, x2, y2;
};

double bezierCoordinate(double s, double p1, double p2) {
    const double inverse = 1 - s;
    return 3 * inverse * inverse * s * p1 + 3 * inverse * s * s * p2 + s * s * s;
}

// x(s) rises monotonically for these control points, so halving the interval always finds s; 40 rounds
// are far below a pixel of any animation's travel.
double bezierProgress(const ControlPoints& c, double x) {
    double low = 0, high = 1;
    for (int round = 0; round < 40; ++round) {
        const double middle = (low + high) / 2;
        (bezierCoordinate(middle, c.x1, c.x2) < x ? low : high) = middle;
    }
    return bezierCoordinate((low + high) / 2, c.y1, c.y2);
}

}  // namespace

double animationCurveProgress(AnimationCurve curve, double fraction) {
    const double x = std::isnan(fraction) ? 1.0 : std::clamp(fraction, 0.0, 1.0);
    switch (curve) {
        case AnimationCurve::EaseInOut:
            return bezierProgress({0.42, 0, 0.58, 1}, x);
        case AnimationCurve::EaseIn:
            return bezierProgress({0.42, 0, 1, 1}, x);
        case AnimationCurve::EaseOut:
            return bezierProgress({0, 0, 0.58, 1}, x);
        case AnimationCurve::Linear:
            break;
    }
    return x;
}

}  // namespace platform
