/*
 * Turns gestures into touchDown, touchMove and touchUp calls on the shared TouchDispatcher, with
 * timed waits on the main run loop in between. When the first finger is not taken, the gesture
 * ends at once with false. Waiting can run other work that falls due, so the screen may change in
 * mid-gesture. press and release are one gesture split over two calls, joined by held_.
 */
#include "platform/ui/touch/TouchDriver.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/touch/TouchDispatcher.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

constexpr int kFirstFinger = 1;
constexpr int kSecondFinger = 2;
// A number of its own lets taps, drags and pinches play while a pressed finger stays down.
constexpr int kHeldFinger = 3;

// Between touch events time passes on the loop's clock: moved on at once when it is virtual, really
// waited for (running what falls due) when it is real.
void wait(double seconds) {
    RunLoop& loop = RunLoop::main();
    if (loop.isVirtual()) {
        loop.advance(seconds);
    } else {
        // The condition never holds, so only the time limit ends the wait.
        loop.runUntil([] { return false; }, seconds);
    }
}

Point between(Point from, Point to, double fraction) {
    return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

Point onLine(Point centre, double offset) {
    return {centre.x + offset, centre.y};
}

}  // namespace

TouchDriver::TouchDriver() : dispatcher_(TouchDispatcher::shared()) {
    dispatcher_.reset();
}

TouchDriver::~TouchDriver() {
    dispatcher_.reset();
}

bool TouchDriver::tap(Point point) {
    return longPress(point, kPressTime);
}

bool TouchDriver::doubleTap(Point point) {
    if (!tap(point)) return false;
    wait(kTapGap);
    return tap(point);
}

bool TouchDriver::click(Point point) {
    return dispatcher_.touchDown(kFirstFinger, point) && dispatcher_.touchUp(kFirstFinger, point);
}

bool TouchDriver::longPress(Point point, double seconds) {
    if (!dispatcher_.touchDown(kFirstFinger, point)) return false;
    wait(seconds);
    return dispatcher_.touchUp(kFirstFinger, point);
}

bool TouchDriver::press(Point point) {
    if (held_ || !dispatcher_.touchDown(kHeldFinger, point)) return false;
    held_ = point;
    return true;
}

bool TouchDriver::release() {
    if (!held_) return false;
    // held_ is emptied before the finger lifts, so code run by touchUp already finds no finger
    // held.
    const Point at = *std::exchange(held_, std::nullopt);
    return dispatcher_.touchUp(kHeldFinger, at);
}

bool TouchDriver::drag(Point from, Point to, double seconds, int steps) {
    steps = std::max(steps, 1);
    if (!dispatcher_.touchDown(kFirstFinger, from)) return false;
    for (int step = 1; step <= steps; ++step) {
        wait(seconds / steps);
        // With 4 steps the fractions are 0.25, 0.5, 0.75 and 1, so the last move already reaches
        // the end point.
        dispatcher_.touchMove(kFirstFinger, between(from, to, double(step) / steps));
    }
    return dispatcher_.touchUp(kFirstFinger, to);
}

bool TouchDriver::pinch(Point centre, double startDistance, double endDistance, double seconds, int steps) {
    steps = std::max(steps, 1);
    // Each finger's distance from the centre: going from 100 to 200, fraction 0.5 gives 75.
    const auto half = [&](double fraction) {
        return (startDistance + (endDistance - startDistance) * fraction) / 2;
    };
    if (!dispatcher_.touchDown(kFirstFinger, onLine(centre, -half(0)))) return false;
    dispatcher_.touchDown(kSecondFinger, onLine(centre, half(0)));
    for (int step = 1; step <= steps; ++step) {
        wait(seconds / steps);
        const double fraction = double(step) / steps;
        dispatcher_.touchMove(kFirstFinger, onLine(centre, -half(fraction)));
        dispatcher_.touchMove(kSecondFinger, onLine(centre, half(fraction)));
    }
    dispatcher_.touchUp(kFirstFinger, onLine(centre, -half(1)));
    return dispatcher_.touchUp(kSecondFinger, onLine(centre, half(1)));
}

}  // namespace platform
