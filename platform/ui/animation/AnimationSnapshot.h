#pragma once
#include "platform/ui/view/AnimatableValues.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Layer;
class View;

// A layer of the screen with its model values at one moment. `layer` shares ownership with what owns the
// layer (the view for a view's own layer), so a gone layer is never touched; `view` is set for a view's
// own layer.
struct LayerState {
    std::weak_ptr<Layer> layer;
    View* view = nullptr;
    AnimatableValues values;
};

// A layer whose values an animation block changed: where it was, where it is now, and which properties.
struct LayerChange {
    std::weak_ptr<Layer> layer;
    View* view = nullptr;
    AnimatableValues from;
    AnimatableValues to;
    unsigned properties = 0;
};

using LayerSnapshot = std::unordered_map<const Layer*, LayerState>;

// Every layer in the trees of the windows (views and their plain sublayers). A layer outside every window
// is not on screen, so it has nothing to show moving: its changes stay immediate.
LayerSnapshot snapshotOnScreenLayers();

// The layers present in both the snapshot and the screen now whose values differ, in tree order.
std::vector<LayerChange> changesSince(const LayerSnapshot& before);

// Takes the changes into the snapshot, so that an enclosing animation block does not claim them again.
void absorbChanges(LayerSnapshot& snapshot, const std::vector<LayerChange>& changes);

}  // namespace platform
