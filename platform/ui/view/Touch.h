#pragma once
#include "platform/ui/view/Geometry.h"

#include <memory>
#include <vector>

namespace platform {

class View;
class Window;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger on the screen from the moment it comes down until it lifts or the system cancels it. It
// remembers where it is in screen coordinates and the view it first came down on.
class Touch {
public:
    Touch(int finger, Point screenPoint, double timestamp, std::weak_ptr<View> view);

    int finger() const { return finger_; }
    TouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }    // seconds on the run loop's clock
    View* view() const { return view_.lock().get(); }  // null once that view is gone
    Window* window() const;

    // A null view stands for the screen.
    Point locationInView(const View* view) const { return convertFromScreen(location_, view); }
    Point previousLocationInView(const View* view) const { return convertFromScreen(previous_, view); }
    Point screenLocation() const { return location_; }

    // Moves the touch on to its next phase; the dispatcher does this as events arrive.
    void update(TouchPhase phase, Point screenPoint, double timestamp);

    // A point of the screen in a view's coordinates, through the view's window.
    static Point convertFromScreen(Point screenPoint, const View* view);

private:
    int finger_;
    TouchPhase phase_ = TouchPhase::Began;
    double timestamp_;
    Point location_;
    Point previous_;
    std::weak_ptr<View> view_;
};

// The touches of one delivery; a raw handler sees those that changed.
using TouchSet = std::vector<const Touch*>;

}  // namespace platform
