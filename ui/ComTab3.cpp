#include "ui/ComTab3.h"

namespace {

const platform::Color kTab3White{1, 1, 1, 1};
const platform::Color kTab3Black{0, 0, 0, 1};
const platform::Color kClear = platform::Color::clear();

}  // namespace

// The dark strip shows through the scrolling area; the highlight covers the whole height of a tab.
const ScrollingTabStrip::Look ComTab3::kLooks[2] = {
    {kClear, "tabBack6", "tabselected6", kClear, kClear, kTab3White, kTab3White, 0, 0},
    {kTab3Black, "tabBack6", "tabselected6", kClear, kClear, kTab3White, kTab3White, 0, 0},
};
