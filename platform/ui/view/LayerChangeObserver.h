#pragma once

namespace platform {

class Layer;

// Told, while one is set, what an open animation block needs to know as it happens: a layer's animatable
// values about to change, a layer about to go, and the trees of the screen (layers, views, windows) about
// to change shape. Nothing is told while none is set, so changes outside animation blocks cost a test.
class LayerChangeObserver {
public:
    static LayerChangeObserver* current() { return current_; }
    static void setCurrent(LayerChangeObserver* observer) { current_ = observer; }

    virtual void layerWillChangeValues(Layer& layer) = 0;
    virtual void layerWillGo(Layer& layer) = 0;
    virtual void screenTreeWillChange() = 0;

    // Shorthands for the places that make the changes.
    static void willChangeValues(Layer& layer) {
        if (current_) current_->layerWillChangeValues(layer);
    }
    static void willChangeScreenTree() {
        if (current_) current_->screenTreeWillChange();
    }

protected:
    ~LayerChangeObserver() = default;

private:
    static inline LayerChangeObserver* current_ = nullptr;
};

}  // namespace platform
