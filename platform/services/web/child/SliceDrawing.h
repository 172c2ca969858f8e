#pragma once
#include "platform/ui/view/Geometry.h"

#include <cstdint>

namespace platform {

class WebPage;

// Draws `part` of the laid-out page (in its points) over the pixels, which it paints white first: rows of
// part's width times `scale` pixels, as cairo's ARGB32 holds them.
void drawSlice(const WebPage& page, std::uint8_t* pixels, const Rect& part, double scale);

}  // namespace platform
