#pragma once
#include "platform/ui/view/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform {

// Draws the status bar as the phone shows it over the app, in screen points: signal and carrier on the
// left, the time of the run loop's clock in the middle, the battery on the right. Nothing while hidden.
void drawStatusBar(cairo_t* context);
// Seconds of the run loop's clock until the time the bar shows turns to the next minute.
double secondsUntilStatusBarClockTurns();

}  // namespace platform
