/*
 * Keeps one process-wide screen size, read from the bundle info on first use and replaceable while
 * running.
 */
#include "platform/ui/view/Screen.h"

#include "platform/core/BundleInfo.h"

#include <atomic>
#include <cmath>

namespace platform {

namespace {

constexpr double kWidth = 320;
constexpr double kDefaultHeight = 568;

bool isUsableSide(double side) {
    return std::isfinite(side) && side > 0;
}

double configuredHeight() {
    // Zero, negative, infinite and NaN heights all fall back to the default.
    const double height = BundleInfo::main().screenHeight;
    return isUsableSide(height) ? height : kDefaultHeight;
}

struct Sides {
    std::atomic<double> width{kWidth};
    std::atomic<double> height{configuredHeight()};
};

Sides& sides() {
    // A function-local static is built once, at the first call, even when threads race to it.
    static Sides current;
    return current;
}

}  // namespace

Rect Screen::mainBounds() {
    const Sides& current = sides();
    return Rect::make(0, 0, current.width, current.height);
}

bool Screen::setMainBounds(Size size) {
    // Both sides are checked before either is stored, so a refused size leaves no half change.
    if (!isUsableSide(size.width) || !isUsableSide(size.height)) return false;
    sides().width = size.width;
    sides().height = size.height;
    return true;
}

void Screen::resetMainBounds() {
    setMainBounds({kWidth, configuredHeight()});
}

}  // namespace platform
