#pragma once
#include "platform/ui/view/AnimatableValues.h"

namespace platform {

// The properties of a layer an animation can move, as bits: one animation owns a set of them per layer.
enum AnimatedProperty : unsigned {
    AnimatedPosition = 1,
    AnimatedBounds = 2,
    AnimatedTransform = 4,
    AnimatedOpacity = 8,
    AnimatedBackgroundColor = 16,
    AnimatedBorderWidth = 32,
    AnimatedContents = 64,  // what the layer draws; only a flip moves it
};

// The properties whose values differ between the two.
unsigned changedProperties(const AnimatableValues& a, const AnimatableValues& b);

// Sets the given properties of `into` to those of `from`, leaving the rest.
void copyProperties(AnimatableValues& into, const AnimatableValues& from, unsigned properties);

// Sets the given properties of `into` to the way `progress` (0 ... 1) from `from` to `to`.
void interpolateProperties(AnimatableValues& into, const AnimatableValues& from, const AnimatableValues& to,
                           double progress, unsigned properties);

// Between two transforms through rotation, scale and skew, so a half turn animates as a turn rather
// than squashing through a point.
AffineTransform interpolateTransform(const AffineTransform& from, const AffineTransform& to, double progress);

}  // namespace platform
