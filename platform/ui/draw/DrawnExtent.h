#pragma once
#include "platform/ui/view/AnimatableValues.h"
#include "platform/ui/view/Geometry.h"

#include <functional>
#include <optional>

namespace platform {

class Layer;
class View;

// The values a layer is drawn with (a running animation's, or the model's).
using PresentedValues = std::function<AnimatableValues(const Layer&)>;

// The area a layer, with its view's content and everything inside it, can draw on, in the layer's
// bounds coordinates: its bounds, shadow and inked area, and its shown sublayers' and subviews' areas
// where it does not clip them. Null when some geometry is not a number.
std::optional<Rect> drawnExtent(const Layer& layer, const View* view, const PresentedValues& presented);

}  // namespace platform
