#pragma once
#include "platform/ui/view/Geometry.h"

namespace platform {

// The device's main screen: 320 points wide and as tall as the bundle info's screen height, 568 points (a
// 4-inch phone) unless configured as 480.
class Screen {
public:
    static Rect mainBounds();
    // False, changing nothing, unless both sides are positive numbers.
    static bool setMainBounds(Size size);
    // Back to the size the bundle info gives, as at start.
    static void resetMainBounds();
    static double statusBarHeight() { return 20; }
};

}  // namespace platform
