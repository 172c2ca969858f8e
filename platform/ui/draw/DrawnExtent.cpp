/*
 * Computes the box a layer tree can draw on by walking it recursively. ExtentWalk::of gathers a
 * layer's own content, bounds and shadow, and add brings each sublayer's box into its superlayer's
 * coordinates, calling of again for what lies inside. One box that cannot be told makes the whole
 * result null.
 */
#include "platform/ui/draw/DrawnExtent.h"

#include "platform/ui/draw/ShadowDrawing.h"
#include "platform/ui/view/RoundedRect.h"
#include "platform/ui/view/View.h"

#include <cmath>

namespace platform {
namespace {

// Scrolled content is moved to whole device pixels, less than a point from where its offset puts it.
constexpr double kScrollRounding = 1;

// Tests the far edges too, as a finite origin and size can still add up to infinity.
bool isFinite(const Rect& r) {
    return std::isfinite(r.minX()) && std::isfinite(r.minY()) && std::isfinite(r.maxX()) &&
           std::isfinite(r.maxY());
}

// The upright box an area of a sublayer's bounds coordinates covers in its superlayer's.
Rect inSuperlayer(const AnimatableValues& values, const Rect& area) {
    // The transform acts about the centre of the bounds, which lands on the position.
    // Untransformed bounds of 100 by 50 at position (200, 100) put their corner (0, 0) at (150,
    // 75).
    return values.transform.apply(area.offsetBy(-values.bounds.midX(), -values.bounds.midY()))
        .offsetBy(values.position.x, values.position.y);
}

// Maps an area from the model bounds to those shown: with a width going from 100 to 200, ink from
// -5 to 105 covers -10 to 210. A model without width or height has no ratio to scale by.
Rect stretched(const Rect& area, const Rect& model, const Rect& shown) {
    if (model.size == shown.size || !(model.width() > 0) || !(model.height() > 0))
        return area.unionWith(shown);
    const double scaleX = shown.width() / model.width(), scaleY = shown.height() / model.height();
    return Rect::make(shown.minX() + (area.minX() - model.minX()) * scaleX,
                      shown.minY() + (area.minY() - model.minY()) * scaleY, area.width() * scaleX,
                      area.height() * scaleY)
        .unionWith(shown);
}

class ExtentWalk {
public:
    explicit ExtentWalk(const PresentedValues& presented) : presented_(presented) {}

    std::optional<Rect> of(const Layer& layer, const View* view, const AnimatableValues& values) {
        // The content is drawn for the model bounds and stretched over those shown.
        Rect area = view ? stretched(view->inkedArea(), view->bounds(), values.bounds) : values.bounds;
        const double radius = usableCornerRadius(layer.cornerRadius(), values.bounds);
        if (const auto outline = castShadowOutline(layer, values, radius))
            area = area.unionWith(shadowExtent(layer.shadow(), *outline));
        bool known = true;
        // A clipping layer's descendants cannot reach past its bounds, so they are not walked, and
        // unusable geometry among them goes unnoticed.
        if (!layer.masksToBounds()) {
            for (const auto& sublayer : layer.sublayers()) known = known && add(area, *sublayer, nullptr);
            if (view)
                for (const auto& subview : view->subviews())
                    known = known && add(area, subview->layer(), subview.get());
        }
        if (!known || !isFinite(area)) return std::nullopt;
        return area;
    }

private:
    // False when the sublayer's area cannot be told.
    bool add(Rect& area, const Layer& sublayer, const View* view) {
        const AnimatableValues values = presented_(sublayer);
        // A sublayer that shows nothing, or is flattened by its transform, adds no area but leaves
        // the result known.
        if (sublayer.isHidden() || !(values.opacity > 0) || !values.transform.inverted()) return true;
        const auto inner = of(sublayer, view, values);
        if (!inner) return false;
        area = area.unionWith(inSuperlayer(values, inner->insetBy(-kScrollRounding, -kScrollRounding)));
        return true;
    }

    // Held by reference, so the walk must not outlive the caller's function.
    const PresentedValues& presented_;
};

}  // namespace

std::optional<Rect> drawnExtent(const Layer& layer, const View* view, const PresentedValues& presented) {
    return ExtentWalk(presented).of(layer, view, presented(layer));
}

}  // namespace platform
