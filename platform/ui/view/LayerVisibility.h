#pragma once

namespace platform {

class Layer;

// Whether some of the layer can show on the screen now: it hangs in a shown window with nothing hidden
// or fully transparent on the way up, and part of it lies inside every clipping layer and view around
// it and inside its window. A layer whose view was taken off the screen (a screen under the one pushed
// over it) cannot show. The layer's own opacity does not count: an animation may be what sets it.
bool isLayerOnScreen(const Layer& layer);

}  // namespace platform
