#include "ui/ComTab2.h"

#include "model/GlobalFunction.h"

namespace {

const platform::Color kTab2White{1, 1, 1, 1};
const platform::Color kTab2Black{0, 0, 0, 1};

platform::Color rgb(double r, double g, double b) {
    return GlobalFunction::getColorFromR(r, g, b);
}

}  // namespace

// The scrolling area's light grey covers the strip; the background image shows in the margins only.
const ScrollingTabStrip::Look ComTab2::kLooks[2] = {
    {platform::Color::clear(), "TabBackWhite", "comTab2BottomBarBlue2", rgb(230, 230, 230), rgb(70, 139, 219),
     rgb(24, 73, 82), rgb(0, 132, 206), 24, 6},
    {kTab2Black, "comTab2Back2", "comTab2BottomBarWhite", rgb(230, 230, 230), rgb(70, 139, 219),
     rgb(137, 137, 137), kTab2White, 24, 6},
};
