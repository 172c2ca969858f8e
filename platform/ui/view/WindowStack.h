#pragma once
#include "platform/ui/view/Geometry.h"

#include <vector>

namespace platform {

class View;
class Window;

// The application's windows, in the order the screen stacks them. Windows enter when made and leave
// when destroyed; the stack does not own them.
class WindowStack {
public:
    static WindowStack& shared();

    // Back to front: by level, and within a level in the order they were last shown.
    std::vector<Window*> windows() const;
    Window* keyWindow() const { return keyWindow_; }

    // The deepest touchable view under a point of the screen. Windows are asked front to back, so a window
    // whose hit test finds nothing (hidden, untouchable, or letting touches through) passes the touch on.
    View* hitTest(Point screenPoint) const;

    // The phone lays views out before it hit-tests or draws them; so do the hosts.
    void layOutWindows() const;

private:
    friend class Window;
    void add(Window*);
    void remove(Window*);
    void bringToFront(Window*);
    void setKeyWindow(Window* window) { keyWindow_ = window; }

    std::vector<Window*> windows_;  // oldest shown first
    Window* keyWindow_ = nullptr;
};

}  // namespace platform
