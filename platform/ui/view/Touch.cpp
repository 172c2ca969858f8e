#include "platform/ui/view/Touch.h"

#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"

namespace platform {

Touch::Touch(int finger, Point screenPoint, double timestamp, std::weak_ptr<View> view)
    : finger_(finger),
      timestamp_(timestamp),
      location_(screenPoint),
      previous_(screenPoint),
      view_(std::move(view)) {}

Window* Touch::window() const {
    const View* v = view();
    return v ? v->window() : nullptr;
}

void Touch::update(TouchPhase phase, Point screenPoint, double timestamp) {
    phase_ = phase;
    previous_ = location_;
    location_ = screenPoint;
    timestamp_ = timestamp;
}

// A view outside any window has no place on the screen; its root's coordinates stand in for the screen's.
Point Touch::convertFromScreen(Point screenPoint, const View* view) {
    if (!view) return screenPoint;
    const Window* window = view->window();
    const Point inRoot = window ? window->convertPointFromScreen(screenPoint) : screenPoint;
    return view->convertPointFromView(inRoot, nullptr);
}

}  // namespace platform
