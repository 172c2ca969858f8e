#pragma once
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"
#include "tests/support/Require.h"

#include <algorithm>
#include <string>

namespace testsupport {

// The middle of the view on the screen, where a finger taps it. A view out of every window fails the
// test: it is nowhere a finger could reach.
inline platform::Point centreOnScreen(const platform::View& view) {
    const platform::Window& window = require(view.window(), "a window around the view");
    return window.convertPointToScreen(view.convertPointToView(view.bounds().center(), nullptr));
}

// Where the view lies on the screen, in points.
inline platform::Rect frameOnScreen(const platform::View& view) {
    const platform::Window& window = require(view.window(), "a window around the view");
    const platform::Rect inWindow = view.convertRectToView(view.bounds(), nullptr);
    return {window.convertPointToScreen(inWindow.origin), inWindow.size};
}

// Whether the whole of the view lies on the screen, none of it cut off at an edge.
inline bool liesWhollyOnScreen(const platform::View& view) {
    const platform::Rect screen = platform::Screen::mainBounds();
    return frameOnScreen(view).unionWith(screen) == screen;
}

// The first visible T among the view's subviews (at any depth) that `matches`; null when none.
template <class T, class Matches>
T* visibleSubviewWhere(const platform::View& view, const Matches& matches) {
    for (const auto& subview : view.subviews()) {
        auto* candidate = dynamic_cast<T*>(subview.get());
        if (candidate && !candidate->isHidden() && matches(*candidate)) return candidate;
        if (T* inside = visibleSubviewWhere<T>(*subview, matches)) return inside;
    }
    return nullptr;
}

// The visible button among the view's subviews (at any depth) showing this title; null when none.
inline platform::Button* buttonTitled(const platform::View& view, const std::string& title) {
    return visibleSubviewWhere<platform::Button>(
        view, [&](const platform::Button& button) { return button.currentTitle() == title; });
}

// The visible label among the view's subviews (at any depth) showing exactly this text; null when none.
inline platform::Label* labelShowing(const platform::View& view, const std::string& text) {
    return visibleSubviewWhere<platform::Label>(
        view, [&](const platform::Label& label) { return label.text() == text; });
}

// The first view of type T among the view's subviews at any depth, front-most first; null when none.
template <class T>
T* subviewOfType(const platform::View& view) {
    const auto& subviews = view.subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if (auto* found = dynamic_cast<T*>(it->get())) return found;
        if (T* inside = subviewOfType<T>(**it)) return inside;
    }
    return nullptr;
}

// How many of the view's own subviews (not theirs) are of type T.
template <class T>
long directSubviewsOfType(const platform::View& view) {
    return std::ranges::count_if(
        view.subviews(), [](const auto& subview) { return dynamic_cast<T*>(subview.get()) != nullptr; });
}

}  // namespace testsupport
