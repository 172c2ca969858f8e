/*
 * Keeps the windows in the order they were last shown and sorts by level only when asked. Layout
 * walks the sorted list from the back, hit testing from the front. Showing a window moves it to
 * the end of the stored order.
 */
#include "platform/ui/view/WindowStack.h"

#include "platform/ui/view/LayerChangeObserver.h"
#include "platform/ui/view/Window.h"

#include <algorithm>

namespace platform {

WindowStack& WindowStack::shared() {
    static WindowStack stack;
    return stack;
}

std::vector<Window*> WindowStack::windows() const {
    auto ordered = windows_;
    // The sort must be stable to keep show order within a level: A at 0, B at 1000, C at 0 gives
    // A, C, B.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Window* a, const Window* b) { return a->windowLevel() < b->windowLevel(); });
    return ordered;
}

void WindowStack::layOutWindows() const {
    for (Window* window : windows()) window->layoutIfNeeded();
}

View* WindowStack::hitTest(Point screenPoint) const {
    const auto ordered = windows();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        if (View* hit = (*it)->hitTest((*it)->convertPointFromScreen(screenPoint))) return hit;
    }
    return nullptr;
}

void WindowStack::add(Window* window) {
    LayerChangeObserver::willChangeScreenTree();
    windows_.push_back(window);
}

void WindowStack::remove(Window* window) {
    LayerChangeObserver::willChangeScreenTree();
    std::erase(windows_, window);
    // No other window takes over as key window.
    if (keyWindow_ == window) keyWindow_ = nullptr;
}

void WindowStack::bringToFront(Window* window) {
    std::erase(windows_, window);
    windows_.push_back(window);
}

}  // namespace platform
