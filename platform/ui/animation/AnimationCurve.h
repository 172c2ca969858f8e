#pragma once

namespace platform {

// How an animation's progress follows its time: the phone's four timing curves.
enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// The progress (0 ... 1) of an animation `fraction` (0 ... 1, clamped) of the way through its duration.
double animationCurveProgress(AnimationCurve curve, double fraction);

}  // namespace platform
