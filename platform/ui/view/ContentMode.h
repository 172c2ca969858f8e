#pragma once
#include "platform/ui/view/Geometry.h"

namespace platform {

// How a view places content of its own size (an image) in its bounds; the phone's values, so layout
// builders can give them as numbers.
enum class ContentMode {
    ScaleToFill = 0,
    ScaleAspectFit = 1,
    ScaleAspectFill = 2,
    Redraw = 3,  // drawn like ScaleToFill
    Center = 4,
    Top = 5,
    Bottom = 6,
    Left = 7,
    Right = 8,
    TopLeft = 9,
    TopRight = 10,
    BottomLeft = 11,
    BottomRight = 12,
};

// Where content of the given size sits in the bounds for the mode; it may reach outside the bounds
// (aspect fill, centre). Content without area gives an empty rectangle at the bounds' centre.
Rect contentRect(ContentMode mode, const Rect& bounds, Size content);

}  // namespace platform
