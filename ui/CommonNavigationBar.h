#pragma once
#include "platform/ui/controller/NavigationBar.h"

// The system-style bar of the interface file "CommonController": the "NaviBar3" picture stretched over
// the bar, under the items.
class CommonNavigationBar : public platform::NavigationBar {
public:
    static constexpr const char* kClassName = "CommonNavigationBar";
    using NavigationBar::NavigationBar;

protected:
    void drawBackground(cairo_t* context, const platform::Rect& rect) const override;
};
