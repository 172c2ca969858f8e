#pragma once
#include "platform/ui/view/Geometry.h"

#include <optional>

namespace platform {

class TouchDispatcher;

// Plays a finger's gestures into the dispatcher at points of the screen, moving the main run loop's
// virtual clock between events as a person's hand would take. Each operation returns with the last
// finger lifted, but for press, whose finger stays down until release; a single tap that waits for a
// possible double tap still needs the clock moved on.
// Making and destroying a driver clears any touch and gesture left over.
class TouchDriver {
public:
    static constexpr double kPressTime = 0.05;  // seconds a tapping finger stays down
    static constexpr double kTapGap = 0.1;      // seconds between the two taps of a double tap

    TouchDriver();
    ~TouchDriver();
    TouchDriver(const TouchDriver&) = delete;
    TouchDriver& operator=(const TouchDriver&) = delete;

    // False when nothing on the screen took the finger.
    bool tap(Point point);
    bool doubleTap(Point point);
    // A mouse click as a desktop host hands it on: the finger goes down and up with no time between.
    bool click(Point point);
    bool longPress(Point point, double seconds);
    // A finger put down and held while other things happen (a hold-to-talk button); release lifts it
    // where it went down. False when nothing took it, or for release when no finger is held.
    bool press(Point point);
    bool release();
    // The finger moves in `steps` equal moves spread over the time, then lifts where it arrived.
    bool drag(Point from, Point to, double seconds, int steps = 10);
    // Two fingers on a horizontal line through the centre, moving apart or together.
    bool pinch(Point centre, double startDistance, double endDistance, double seconds, int steps = 10);

private:
    TouchDispatcher& dispatcher_;
    std::optional<Point> held_;
};

}  // namespace platform
