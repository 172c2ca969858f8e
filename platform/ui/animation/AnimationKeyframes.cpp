/*
 * Works out what a repeating keyframe animation shows at a given time. The elapsed time is folded
 * into one cycle and eased by the curve, then each track is sampled there and applied to the
 * values passed in.
 */
#include "platform/ui/animation/AnimationKeyframes.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

double keyTimeAt(const Keyframes& track, size_t index) {
    // Key times count only when there is one for each value; otherwise three values fall at 0, 0.5
    // and 1.
    if (track.keyTimes.size() == track.values.size()) return track.keyTimes[index];
    return track.values.size() > 1 ? static_cast<double>(index) / static_cast<double>(track.values.size() - 1)
                                   : 0.0;
}

std::optional<double> sample(const Keyframes& track, double progress) {
    const size_t count = track.values.size();
    if (count == 0) return std::nullopt;
    if (progress <= keyTimeAt(track, 0)) return track.values.front();
    for (size_t i = 0; i + 1 < count; ++i) {
        const double start = keyTimeAt(track, i), end = keyTimeAt(track, i + 1);
        if (progress >= end) continue;
        const double span = end - start;
        const double local = span > 0 ? (progress - start) / span : 1.0;
        return track.values[i] + (track.values[i + 1] - track.values[i]) * local;
    }
    return track.values.back();
}

}  // namespace

bool KeyframeAnimation::isFinishedAt(double elapsed) const {
    // The negated tests also count a NaN duration or repeat count as finished; an infinite count
    // never ends.
    return !(duration > 0) || !(repeatCount > 0) || elapsed >= duration * repeatCount;
}

void KeyframeAnimation::applyAt(double elapsed, AnimatableValues& values) const {
    if (elapsed < 0 || isFinishedAt(elapsed)) return;
    // With a duration of 2, an elapsed 5 seconds is 1 second into the third cycle, a fraction of
    // 0.5.
    const double progress = animationCurveProgress(curve, std::fmod(elapsed, duration) / duration);
    for (const Keyframes& track : tracks) {
        const auto value = sample(track, progress);
        if (!value) continue;
        if (track.property == KeyframeProperty::Scale) {
            // Scale tracks multiply together, while a later opacity track replaces an earlier one.
            values.transform = values.transform.scaled(*value, *value);
        } else {
            values.opacity = std::clamp(*value, 0.0, 1.0);
        }
    }
}

}  // namespace platform
