#pragma once
#include "platform/ui/animation/AnimationCurve.h"
#include "platform/ui/view/AnimatableValues.h"

#include <limits>
#include <vector>

namespace platform {

// What a keyframe track moves: a uniform scale on top of the layer's own transform, or the opacity.
enum class KeyframeProperty { Scale, Opacity };

// Values at key times (fractions 0 ... 1 of a cycle, rising); without matching key times the values are
// spread evenly over the cycle.
struct Keyframes {
    KeyframeProperty property = KeyframeProperty::Scale;
    std::vector<double> values;
    std::vector<double> keyTimes;
};

// A layer animation that cycles through keyframes, such as the pulsing halo behind a map marker. It never
// changes the layer's model values; it only shows on the presentation while it runs.
struct KeyframeAnimation {
    std::vector<Keyframes> tracks;
    double duration = 1;  // one cycle, in seconds
    double repeatCount = std::numeric_limits<double>::infinity();
    AnimationCurve curve = AnimationCurve::Linear;  // over each cycle

    bool isFinishedAt(double elapsed) const;
    // Applies the tracks to `values` as they stand `elapsed` seconds after the animation began.
    void applyAt(double elapsed, AnimatableValues& values) const;
};

}  // namespace platform
