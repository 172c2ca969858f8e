#pragma once
#include "platform/ui/view/Geometry.h"

#include <optional>
#include <vector>

namespace platform {

class Layer;

// Whether some of the layer can show on the screen now: it hangs in a shown window with nothing hidden
// or fully transparent on the way up, and part of it lies inside every clipping layer and view around
// it and inside its window. A layer whose view was taken off the screen (a screen under the one pushed
// over it) cannot show. The layer's own opacity does not count: an animation may be what sets it.
bool isLayerOnScreen(const Layer& layer);
// The box in screen points around what can show of an area of the layer's bounds space, under the same
// rules; none when nothing of it can.
std::optional<Rect> areaOnScreen(const Layer& layer, const Rect& area);
// The layer and every layer it is drawn inside, out to its window's: its superlayers, then the layers of
// the views around it. Empty when it hangs in no shown window.
std::vector<const Layer*> layersAround(const Layer& layer);

}  // namespace platform
