#pragma once
#include "platform/ui/view/AnimatableValues.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Layer;
class View;

// A layer whose values an animation block changed: where it was, where it is now, and which properties.
struct LayerChange {
    std::weak_ptr<Layer> layer;
    View* view = nullptr;
    AnimatableValues from;
    AnimatableValues to;
    unsigned properties = 0;
};

// The layers in the trees of the windows (views and their plain sublayers) at one moment. `weak_ptr`s
// share ownership with what owns each layer, so one gone, and a new one at its address, is told apart.
using OnScreenLayers = std::unordered_map<const Layer*, std::weak_ptr<Layer>>;
OnScreenLayers onScreenLayersNow();

// What an open animation block changed: each layer's values as the block opened, taken when the layer first
// changes, so the block costs what it changes and not what the screen holds. A layer outside every window,
// when the block opened or when it ends, has nothing to show moving: its changes stay immediate. While the
// screen's trees keep their shape, a layer on the screen now was there when the block opened; the first
// change of shape keeps the screen's layers as they were.
class AnimationRecord {
public:
    void layerWillChange(Layer& layer);
    void forget(Layer& layer);
    bool knowsScreenAtOpen() const { return screenAtOpen_ != nullptr; }
    void keepScreenAtOpen(std::shared_ptr<const OnScreenLayers> layers) { screenAtOpen_ = std::move(layers); }

    // The layers on the screen when the block opened and now whose values differ, in the order they first
    // changed.
    std::vector<LayerChange> changes() const;
    // Takes an inner block's changes as the values to start from, so that this block does not claim them.
    void absorb(const std::vector<LayerChange>& changes);

private:
    struct Entry {
        Layer* layer = nullptr;  // null once the layer went
        AnimatableValues before;
    };
    bool wasOnScreenAtOpen(const Layer& layer) const;

    std::vector<Entry> entries_;
    std::unordered_map<Layer*, size_t> entryOf_;
    std::shared_ptr<const OnScreenLayers> screenAtOpen_;
};

}  // namespace platform
