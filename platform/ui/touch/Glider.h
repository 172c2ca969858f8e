#pragma once

namespace platform {

class PanGestureRecognizer;

// A view whose content glides on after a flick, as a scroll view's does. The dispatcher gives a finger
// landing on it mid-glide to its drag alone: the finger catches the glide and touches nothing under it.
class Glider {
public:
    virtual bool isDecelerating() const = 0;
    // Stops a free glide where it is; true when there was a glide to catch.
    virtual bool catchGlide() = 0;
    virtual PanGestureRecognizer& panGestureRecognizer() const = 0;

protected:
    ~Glider() = default;
};

}  // namespace platform
