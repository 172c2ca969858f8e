#include "platform/ui/view/StatusBar.h"

#include "platform/ui/view/Screen.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<StatusBarStyle> currentStyle{StatusBarStyle::Default};
// Hidden until the app shows it, as its package asks: the launch picture fills the whole screen.
std::atomic<bool> hidden{true};

}  // namespace

StatusBarStyle StatusBar::style() {
    return currentStyle;
}

void StatusBar::setStyle(StatusBarStyle style) {
    currentStyle = style;
}

bool StatusBar::isHidden() {
    return hidden;
}

void StatusBar::setHidden(bool hide) {
    hidden = hide;
}

Rect StatusBar::frame() {
    if (hidden) return {};
    return Rect::make(0, 0, Screen::mainBounds().width(), Screen::statusBarHeight());
}

}  // namespace platform
