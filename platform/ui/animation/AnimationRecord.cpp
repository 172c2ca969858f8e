#include "platform/ui/animation/AnimationRecord.h"

#include "platform/ui/animation/AnimationInterpolation.h"
#include "platform/ui/view/Layer.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

void collectLayer(const std::shared_ptr<Layer>& layer, OnScreenLayers& out) {
    out.emplace(layer.get(), layer);
    for (const auto& sublayer : layer->sublayers()) collectLayer(sublayer, out);
}

void collectView(const std::shared_ptr<View>& view, OnScreenLayers& out) {
    // The view's layer lives inside the view, so its handle shares the view's ownership.
    collectLayer(std::shared_ptr<Layer>(view, &view->layer()), out);
    for (const auto& subview : view->subviews()) collectView(subview, out);
}

struct OnScreenHandle {
    std::shared_ptr<Layer> layer;
    View* view = nullptr;  // set for a view's own layer
};

// The layer's handle when it is in the tree of a window now. Windows made on the stack rather than shared
// have no handle to check their lifetime by; they are left out and change at once.
std::optional<OnScreenHandle> onScreenHandle(Layer& layer) {
    const Layer* top = &layer;
    while (top->superlayer()) top = top->superlayer();
    View* root = top->owningView();
    Window* window = root ? root->window() : nullptr;
    if (!window || !window->weak_from_this().lock()) return std::nullopt;
    if (View* view = layer.owningView()) {
        // The view's layer lives inside the view, so its handle shares the view's ownership.
        auto owner = view->weak_from_this().lock();
        if (!owner) return std::nullopt;
        return OnScreenHandle{{std::move(owner), &layer}, view};
    }
    const auto& siblings = layer.superlayer()->sublayers();
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](auto& s) { return s.get() == &layer; });
    if (found == siblings.end()) return std::nullopt;
    return OnScreenHandle{*found, nullptr};
}

}  // namespace

OnScreenLayers onScreenLayersNow() {
    OnScreenLayers layers;
    for (Window* window : WindowStack::shared().windows()) {
        if (auto shared = window->weak_from_this().lock()) collectView(shared, layers);
    }
    return layers;
}

void AnimationRecord::layerWillChange(Layer& layer) {
    if (entryOf_.try_emplace(&layer, entries_.size()).second) entries_.push_back({&layer, layer.values()});
}

void AnimationRecord::forget(Layer& layer) {
    auto found = entryOf_.find(&layer);
    if (found == entryOf_.end()) return;
    entries_[found->second].layer = nullptr;
    entryOf_.erase(found);
}

bool AnimationRecord::wasOnScreenAtOpen(const Layer& layer) const {
    if (!screenAtOpen_) return true;  // the trees kept their shape, so being there now is enough
    auto found = screenAtOpen_->find(&layer);
    // An expired entry belonged to a layer that died; a new one may have taken its address.
    return found != screenAtOpen_->end() && !found->second.expired();
}

std::vector<LayerChange> AnimationRecord::changes() const {
    std::vector<LayerChange> changes;
    for (const Entry& entry : entries_) {
        if (!entry.layer) continue;
        Layer& layer = *entry.layer;
        const unsigned properties = changedProperties(entry.before, layer.values());
        if (properties == 0 || !wasOnScreenAtOpen(layer)) continue;
        auto handle = onScreenHandle(layer);
        if (!handle) continue;
        changes.push_back({handle->layer, handle->view, entry.before, layer.values(), properties});
    }
    return changes;
}

void AnimationRecord::absorb(const std::vector<LayerChange>& changes) {
    for (const LayerChange& change : changes) {
        auto found = entryOf_.find(change.layer.lock().get());
        if (found != entryOf_.end())
            copyProperties(entries_[found->second].before, change.to, change.properties);
    }
}

}  // namespace platform
