/*
 * Keeps the layer tree and its values consistent. A superlayer shares ownership of its sublayers,
 * while each sublayer holds a bare pointer back, so inserting and removing must change both ends
 * together. The observer hears of a change before it is made; didChangeSuperlayer follows once
 * superlayer_ is updated.
 */
#include "platform/ui/view/Layer.h"

#include <algorithm>

namespace platform {

Layer::~Layer() {
    if (auto* observer = LayerChangeObserver::current()) observer->layerWillGo(*this);
    for (auto& sublayer : sublayers_) {
        // A sublayer with another owner outlives this layer, so its back pointer must not be left
        // dangling.
        sublayer->superlayer_ = nullptr;
        sublayer->didChangeSuperlayer();
    }
}

void Layer::setBounds(Rect bounds) {
    willChangeValues();
    bounds.size = {std::max(bounds.width(), 0.0), std::max(bounds.height(), 0.0)};
    values_.bounds = bounds;
}

void Layer::setOpacity(double opacity) {
    willChangeValues();
    values_.opacity = std::clamp(opacity, 0.0, 1.0);
}

bool Layer::insertSublayer(std::shared_ptr<Layer> layer, size_t index) {
    if (!layer || isAncestorOrSelf(layer.get())) return false;
    LayerChangeObserver::willChangeScreenTree();
    layer->removeFromSuperlayer();
    // Clamped only after the removal, which may have shortened this same list: moving one of three
    // sublayers to index 3 ends at 2.
    index = std::min(index, sublayers_.size());
    layer->superlayer_ = this;
    Layer* added = layer.get();
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
    added->didChangeSuperlayer();
    return true;
}

void Layer::removeFromSuperlayer() {
    if (!superlayer_) return;
    LayerChangeObserver::willChangeScreenTree();
    auto& siblings = superlayer_->sublayers_;
    auto found = std::find_if(siblings.begin(), siblings.end(), [this](auto& s) { return s.get() == this; });
    // The superlayer may have held the last owner of this layer: it lives until this function returns.
    std::shared_ptr<Layer> keptAlive;
    if (found != siblings.end()) {
        keptAlive = std::move(*found);
        siblings.erase(found);
    }
    superlayer_ = nullptr;
    didChangeSuperlayer();
}

bool Layer::isAncestorOrSelf(const Layer* layer) const {
    for (const Layer* l = this; l; l = l->superlayer_) {
        if (l == layer) return true;
    }
    return false;
}

}  // namespace platform
