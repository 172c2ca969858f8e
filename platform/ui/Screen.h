#pragma once
#include "platform/ui/Geometry.h"

namespace platform {

// The device's main screen: 320 x 568 points (a 4-inch phone) unless configured as 320 x 480.
class Screen {
public:
    static Rect mainBounds();
    static void setMainBounds(Size size);
    static double statusBarHeight() { return 20; }
};

}  // namespace platform
