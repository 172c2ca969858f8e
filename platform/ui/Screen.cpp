/*
 * Holds one process-wide screen size, which setMainBounds replaces and mainBounds returns as a
 * rectangle with its origin at zero.
 */
#include "platform/ui/Screen.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<double> screenHeight{568};
std::atomic<double> screenWidth{320};

}  // namespace

Rect Screen::mainBounds() { return Rect::make(0, 0, screenWidth, screenHeight); }

void Screen::setMainBounds(Size size) {
    screenWidth = size.width;
    screenHeight = size.height;
}

}  // namespace platform
