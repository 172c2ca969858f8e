#include "platform/ui/animation/AnimationSnapshot.h"

#include "platform/ui/animation/AnimationInterpolation.h"
#include "platform/ui/view/Layer.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"

namespace platform {

namespace {

void collectLayer(const std::shared_ptr<Layer>& layer, View* view, std::vector<LayerState>& out) {
    out.push_back({layer, view, layer->values()});
    for (const auto& sublayer : layer->sublayers()) collectLayer(sublayer, nullptr, out);
}

void collectView(const std::shared_ptr<View>& view, std::vector<LayerState>& out) {
    // The view's layer lives inside the view, so its handle shares the view's ownership.
    collectLayer(std::shared_ptr<Layer>(view, &view->layer()), view.get(), out);
    for (const auto& subview : view->subviews()) collectView(subview, out);
}

// Windows made on the stack rather than shared have no handle to check their lifetime by; they are left
// out and change at once.
std::vector<LayerState> collectOnScreenLayers() {
    std::vector<LayerState> layers;
    for (Window* window : WindowStack::shared().windows()) {
        if (auto shared = window->weak_from_this().lock()) collectView(shared, layers);
    }
    return layers;
}

}  // namespace

LayerSnapshot snapshotOnScreenLayers() {
    LayerSnapshot snapshot;
    for (LayerState& state : collectOnScreenLayers()) {
        const Layer* key = state.layer.lock().get();
        snapshot.emplace(key, std::move(state));
    }
    return snapshot;
}

std::vector<LayerChange> changesSince(const LayerSnapshot& before) {
    std::vector<LayerChange> changes;
    for (LayerState& now : collectOnScreenLayers()) {
        auto found = before.find(now.layer.lock().get());
        // An expired entry belonged to a layer that died; a new one may have taken its address.
        if (found == before.end() || found->second.layer.expired()) continue;
        const unsigned properties = changedProperties(found->second.values, now.values);
        if (properties == 0) continue;
        changes.push_back({std::move(now.layer), now.view, found->second.values, now.values, properties});
    }
    return changes;
}

void absorbChanges(LayerSnapshot& snapshot, const std::vector<LayerChange>& changes) {
    for (const LayerChange& change : changes) {
        auto found = snapshot.find(change.layer.lock().get());
        if (found != snapshot.end()) copyProperties(found->second.values, change.to, change.properties);
    }
}

}  // namespace platform
