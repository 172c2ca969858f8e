#include "platform/ui/view/Autoresizing.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct Span {
    double origin;
    double length;
};

// One axis of the rule. Margins count as they are, even negative ones (a child beyond its parent's edge):
// that is what keeps page i of a paging scroll view at i times the new page width. When the flexible parts
// add up to nothing the change is split evenly, so a zero-width view with a flexible width still grows. A
// length never drops below zero.
Span resizeAxis(Span span, double oldParent, double newParent, bool flexLeading, bool flexLength,
                bool flexTrailing) {
    double parts[] = {span.origin, span.length, oldParent - span.origin - span.length};
    const bool flexible[] = {flexLeading, flexLength, flexTrailing};
    double weightSum = 0;
    int flexibleCount = 0;
    for (int i = 0; i < 3; ++i) {
        if (!flexible[i]) continue;
        weightSum += parts[i];
        ++flexibleCount;
    }
    if (flexibleCount == 0) return span;
    const double change = newParent - oldParent;
    for (int i = 0; i < 3; ++i) {
        if (!flexible[i]) continue;
        const double share = std::abs(weightSum) > 1e-9 ? parts[i] / weightSum : 1.0 / flexibleCount;
        parts[i] += change * share;
    }
    return {parts[0], std::max(parts[1], 0.0)};
}

}  // namespace

Rect autoresizedFrame(const Rect& frame, unsigned mask, Size oldParent, Size newParent) {
    const Span x = resizeAxis({frame.minX(), frame.width()}, oldParent.width, newParent.width,
                              mask & AutoresizingFlexibleLeftMargin, mask & AutoresizingFlexibleWidth,
                              mask & AutoresizingFlexibleRightMargin);
    const Span y = resizeAxis({frame.minY(), frame.height()}, oldParent.height, newParent.height,
                              mask & AutoresizingFlexibleTopMargin, mask & AutoresizingFlexibleHeight,
                              mask & AutoresizingFlexibleBottomMargin);
    return Rect::make(x.origin, y.origin, x.length, y.length);
}

}  // namespace platform
