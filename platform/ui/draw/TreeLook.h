#pragma once
#include "platform/ui/view/AnimatableValues.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"
#include "platform/ui/view/Layer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class View;

// What the renderer reads of one layer of a tree, and of its view's content, to draw it.
struct LayerLook {
    const Layer* layer = nullptr;
    AnimatableValues values;
    bool hidden = false;
    double cornerRadius = 0;
    Color borderColor;
    bool masksToBounds = false;
    LayerShadow shadow;
    std::size_t sublayers = 0;  // with the next count, the shape of the tree
    std::size_t subviews = 0;
    std::uint64_t contentVersion = 0;
    std::uint64_t contentSourceVersion = 0;
    Rect modelBounds;
    bool operator==(const LayerLook&) const = default;
};

// How the screen shows a layer now: the values it is drawn with (a running animation's, or the model's),
// and whether a flip takes the place of its contents.
struct LayerShowing {
    std::function<AnimatableValues(const Layer&)> values;
    std::function<bool(const Layer&)> flips;
};

// A view's whole tree as it looks now, layers in drawing order, apart from the view's own opacity and
// place (which move a raster of the tree without changing it): two equal looks draw the same pixels at
// one place. `values` are the view's own. None where some part can change without the look telling: a
// view drawing its content afresh each frame, a flip, a gradient, a turned or scaled layer inside.
std::optional<std::vector<LayerLook>> treeLook(const View& view, const AnimatableValues& values,
                                               double deviceScale, const LayerShowing& showing);

}  // namespace platform
