/*
 * Registers each window with the shared stack for as long as it lives, and keeps the stacking
 * order and key window there.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Screen.h"
#include "platform/ui/WindowStack.h"

namespace platform {

Window::Window() : Window(Screen::mainBounds()) {}

Window::Window(Rect frame) : View(frame) {
    // Set on the layer directly; starting hidden makes the first setHidden(false) bring the window
    // to the front.
    layer().setHidden(true);
    WindowStack::shared().add(this);
}

Window::~Window() {
    WindowStack::shared().remove(this);
}

void Window::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

void Window::makeKeyWindow() {
    WindowStack::shared().setKeyWindow(this);
}

bool Window::isKeyWindow() const {
    return WindowStack::shared().keyWindow() == this;
}

void Window::setHidden(bool hidden) {
    // Tested before the base call changes the state; showing a visible window again leaves the
    // order alone.
    if (!hidden && isHidden()) WindowStack::shared().bringToFront(this);
    View::setHidden(hidden);
}

// A window has no superview: the space around it is the screen.
Point Window::convertPointFromScreen(Point point) const {
    return pointFromSuperviewSpace(point);
}

Point Window::convertPointToScreen(Point point) const {
    return pointToSuperviewSpace(point);
}

}  // namespace platform
