#pragma once
#include "platform/core/RunLoop.h"
#include "platform/ui/touch/TouchDispatcher.h"
#include "platform/ui/view/Geometry.h"

namespace testsupport {

// A finger drags from one point to another over the seconds, holds still there long enough for the
// scroll view to see no momentum, and lifts: a drag released without a glide.
inline void dragThenLiftStill(platform::Point from, platform::Point to, double seconds) {
    constexpr int kSteps = 30;
    constexpr double kHold = 0.3;
    auto& fingers = platform::TouchDispatcher::shared();
    fingers.touchDown(0, from);
    for (int step = 1; step <= kSteps; ++step) {
        platform::RunLoop::main().advance(seconds / kSteps);
        const double f = double(step) / kSteps;
        fingers.touchMove(0, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    platform::RunLoop::main().advance(kHold);
    fingers.touchUp(0, to);
}

}  // namespace testsupport
