/*
 * Enters each window in the shared WindowStack on construction and takes it out on destruction,
 * since the stack holds only a bare pointer. Front order and key state live in that stack.
 * Swapping the root controller exchanges the two views and sends the appearance messages around
 * each change.
 */
#include "platform/ui/view/Window.h"

#include "platform/ui/controller/ViewController.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/WindowStack.h"

#include <utility>

namespace platform {

Window::Window() : Window(Screen::mainBounds()) {}

Window::Window(Rect frame) : View(frame) {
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
    // Tested before the base call changes the state: only a hidden window moves to the front, and
    // showing a visible one again leaves the order alone.
    if (!hidden && isHidden()) WindowStack::shared().bringToFront(this);
    View::setHidden(hidden);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == rootViewController_) return;
    // The new controller is already in place while the old one gets its messages, so
    // rootViewController() called from them returns the new one.
    if (const auto old = std::exchange(rootViewController_, controller); old && old->isViewOnScreen()) {
        old->viewWillDisappear(false);
        old->view()->removeFromSuperview();
        old->viewDidDisappear(false);
    }
    if (!controller) return;
    const auto& view = controller->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    controller->viewWillAppear(false);
    addSubview(view);
    controller->viewDidAppear(false);
}

// A window has no superview: the space around it is the screen.
Point Window::convertPointFromScreen(Point point) const {
    return pointFromSuperviewSpace(point);
}

Point Window::convertPointToScreen(Point point) const {
    return pointToSuperviewSpace(point);
}

}  // namespace platform
