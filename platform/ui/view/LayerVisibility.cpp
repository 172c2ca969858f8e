/*
 * Works out how much of a layer can be seen by climbing in two stages. The first follows
 * superlayers, cutting the area at each one that masks, up to a layer with no superlayer. The
 * second finds the shown view owning that layer and climbs its superviews to the window. The area
 * travels as an upright box, so under rotation the result can be larger than what really shows. An
 * empty optional means nothing is left.
 */
#include "platform/ui/view/LayerVisibility.h"

#include "platform/ui/view/Layer.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"

#include <algorithm>
#include <array>
#include <optional>

namespace platform {
namespace {

bool isShown(const Layer& layer) {
    return !layer.isHidden() && layer.opacity() > 0;
}

// The box around a rectangle of a layer's bounds space, in its superlayer's coordinates.
Rect boxInSuperlayer(const Layer& layer, const Rect& rect) {
    // All four corners are needed because a transform may turn the rectangle: one of 100 by 50
    // given a quarter turn needs a box of 50 by 100.
    const std::array corners{layer.values().toParent(rect.origin),
                             layer.values().toParent({rect.maxX(), rect.minY()}),
                             layer.values().toParent({rect.minX(), rect.maxY()}),
                             layer.values().toParent({rect.maxX(), rect.maxY()})};
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Point& corner : corners) {
        left = std::min(left, corner.x), right = std::max(right, corner.x);
        top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
    }
    return Rect::make(left, top, right - left, bottom - top);
}

// The shown view whose own layer this is, looking only through shown views.
const View* shownOwner(const View& view, const Layer& layer) {
    if (!isShown(view.layer())) return nullptr;
    if (&view.layer() == &layer) return &view;
    for (const auto& subview : view.subviews()) {
        if (const View* owner = shownOwner(*subview, layer)) return owner;
    }
    return nullptr;
}

// What is left of the area (in the owner's coordinates) inside every clipping view up to the window.
std::optional<Rect> visiblePart(const View& owner, Rect area) {
    for (const View* around = &owner; around; around = around->superview()) {
        // The root cuts the area even when it does not clip, so nothing outside the window counts.
        if (!around->clipsToBounds() && around->superview()) continue;
        const auto inside = owner.convertRectToView(area, around).intersection(around->bounds());
        if (!inside || inside->isEmpty()) return std::nullopt;
        // Each round starts again from the owner's coordinates. With plain offsets, a 100 wide
        // area whose owner sits at x 270 in a 320 wide clipping view comes back 50 wide.
        area = owner.convertRectFromView(*inside, around);
    }
    return area;
}

}  // namespace

bool isLayerOnScreen(const Layer& layer) {
    return areaOnScreen(layer, layer.bounds()).has_value();
}

std::optional<Rect> areaOnScreen(const Layer& layer, const Rect& rect) {
    if (layer.isHidden()) return std::nullopt;
    const Layer* top = &layer;
    std::optional<Rect> area = rect;
    for (const Layer* above = layer.superlayer(); above; top = above, above = above->superlayer()) {
        // The starting layer is let through here; its hidden flag was tested on entry.
        if (top != &layer && !isShown(*top)) return std::nullopt;
        area = boxInSuperlayer(*top, *area);
        if (above->masksToBounds()) area = area->intersection(above->bounds());
        if (!area || area->isEmpty()) return std::nullopt;
    }
    for (const Window* window : WindowStack::shared().windows()) {
        const View* owner = shownOwner(*window, *top);
        if (!owner) continue;
        const auto visible = visiblePart(*owner, *area);
        if (!visible) return std::nullopt;
        // Converting to a null view gives the window's coordinates; the window's layer then takes
        // the box to the screen.
        return boxInSuperlayer(window->layer(), owner->convertRectToView(*visible, nullptr));
    }
    return std::nullopt;
}

std::vector<const Layer*> layersAround(const Layer& layer) {
    std::vector<const Layer*> path;
    for (const Layer* each = &layer; each; each = each->superlayer()) path.push_back(each);
    for (const Window* window : WindowStack::shared().windows()) {
        // The owner's layer already ends the path, so the climb starts at its superview.
        const View* owner = shownOwner(*window, *path.back());
        if (!owner) continue;
        for (const View* around = owner->superview(); around; around = around->superview())
            path.push_back(&around->layer());
        return path;
    }
    return {};
}

}  // namespace platform
