#pragma once
#include "platform/ui/view/Geometry.h"

namespace platform {

enum class StatusBarStyle { Default = 0, LightContent = 1, BlackOpaque = 2 };

// The strip across the top of the screen with the clock; the app only picks its style and whether it shows.
// It starts hidden.
class StatusBar {
public:
    static StatusBarStyle style();
    static void setStyle(StatusBarStyle);
    static bool isHidden();
    static void setHidden(bool);
    static Rect frame();  // across the top of the main screen, or empty while hidden
};

}  // namespace platform
