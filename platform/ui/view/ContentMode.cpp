/*
 * Works out where content lands in a view's bounds, in two independent steps. The mode is first
 * looked up as a sizing rule plus an alignment on each axis; the sizing rule then gives the drawn
 * size, and the alignment shares out the room left over.
 */
#include "platform/ui/view/ContentMode.h"

#include <algorithm>

namespace platform {

namespace {

enum class Sizing { Stretch, Fit, Fill, Keep };

// How each mode sizes the content, and where the spare room goes: 0 all after it, 1 all before it.
struct Placement {
    Sizing sizing;
    double alignX;
    double alignY;
};

Placement placementFor(ContentMode mode) {
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw:
            return {Sizing::Stretch, 0, 0};
        case ContentMode::ScaleAspectFit:
            return {Sizing::Fit, 0.5, 0.5};
        case ContentMode::ScaleAspectFill:
            return {Sizing::Fill, 0.5, 0.5};
        case ContentMode::Center:
            return {Sizing::Keep, 0.5, 0.5};
        case ContentMode::Top:
            return {Sizing::Keep, 0.5, 0};
        case ContentMode::Bottom:
            return {Sizing::Keep, 0.5, 1};
        case ContentMode::Left:
            return {Sizing::Keep, 0, 0.5};
        case ContentMode::Right:
            return {Sizing::Keep, 1, 0.5};
        case ContentMode::TopLeft:
            return {Sizing::Keep, 0, 0};
        case ContentMode::TopRight:
            return {Sizing::Keep, 1, 0};
        case ContentMode::BottomLeft:
            return {Sizing::Keep, 0, 1};
        case ContentMode::BottomRight:
            return {Sizing::Keep, 1, 1};
    }
    return {Sizing::Stretch, 0, 0};  // a number no mode has draws like the default
}

Size sizedContent(Sizing sizing, Size bounds, Size content) {
    const double scaleX = bounds.width / content.width;
    const double scaleY = bounds.height / content.height;
    switch (sizing) {
        case Sizing::Stretch:
            return bounds;
        case Sizing::Fit: {
            // The smaller scale keeps both sides inside: 200 x 50 content in 100 x 100 bounds has
            // scales 0.5 and 2, and becomes 100 x 25.
            const double scale = std::min(scaleX, scaleY);
            return {content.width * scale, content.height * scale};
        }
        case Sizing::Fill: {
            // The larger scale leaves no gap: the same content becomes 400 x 100.
            const double scale = std::max(scaleX, scaleY);
            return {content.width * scale, content.height * scale};
        }
        case Sizing::Keep:
            return content;
    }
    return content;
}

}  // namespace

Rect contentRect(ContentMode mode, const Rect& bounds, Size content) {
    // Must come before sizedContent, which divides by both content sides.
    if (content.width <= 0 || content.height <= 0) return {bounds.center(), {}};
    const Placement placement = placementFor(mode);
    const Size size = sizedContent(placement.sizing, bounds.size, content);
    // The spare room is negative when the content is larger: 400 wide in 100, centred, starts 150
    // left of the bounds.
    return {{bounds.minX() + (bounds.width() - size.width) * placement.alignX,
             bounds.minY() + (bounds.height() - size.height) * placement.alignY},
            size};
}

}  // namespace platform
