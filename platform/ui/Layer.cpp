/*
 * Keeps a tree of layers in which a parent shares ownership of its sublayers and each sublayer
 * holds a plain pointer back. Inserting and removing update both sides together.
 */
#include "platform/ui/Layer.h"

#include <algorithm>

namespace platform {

Layer::~Layer() {
    // Sublayers with other owners outlive this layer, so their back pointers must not dangle.
    for (auto& sublayer : sublayers_) sublayer->superlayer_ = nullptr;
}

void Layer::setBounds(Rect bounds) {
    bounds.size = {std::max(bounds.width(), 0.0), std::max(bounds.height(), 0.0)};
    values_.bounds = bounds;
}

void Layer::setOpacity(double opacity) {
    values_.opacity = std::clamp(opacity, 0.0, 1.0);
}

bool Layer::insertSublayer(std::shared_ptr<Layer> layer, size_t index) {
    // Inserting a layer into itself or its own descendant would close a cycle.
    if (!layer || isAncestorOrSelf(layer.get())) return false;
    layer->removeFromSuperlayer();
    // Limited after the removal, which may shorten this list: moving the first of three sublayers
    // to index 3 gives 2, the end.
    index = std::min(index, sublayers_.size());
    layer->superlayer_ = this;
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
    return true;
}

void Layer::removeFromSuperlayer() {
    if (!superlayer_) return;
    auto& siblings = superlayer_->sublayers_;
    auto found = std::find_if(siblings.begin(), siblings.end(), [this](auto& s) { return s.get() == this; });
    superlayer_ = nullptr;
    // Erasing may drop the last owner of this layer, so nothing of it is touched afterwards.
    if (found != siblings.end()) siblings.erase(found);
}

bool Layer::isAncestorOrSelf(const Layer* layer) const {
    for (const Layer* l = this; l; l = l->superlayer_) {
        if (l == layer) return true;
    }
    return false;
}

}  // namespace platform
