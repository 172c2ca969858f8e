#pragma once
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files

namespace platform {

// The corner radius a rectangle can take: never more than half its shorter side, never negative.
double usableCornerRadius(double radius, const Rect& rect);
// Adds the outline of a rectangle with rounded corners (square for a radius of 0) to the current path.
void appendRoundedRect(cairo_t* context, const Rect& rect, double radius);
// Fills that outline with a colour; nothing for a clear one. A radius of half the side draws a circle.
void fillRoundedRect(cairo_t* context, const Rect& rect, double radius, Color color);

}  // namespace platform
