#pragma once
#include "platform/ui/view/Geometry.h"

namespace platform {

// Which parts of a view's frame stretch when its parent's bounds change size.
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1,
    AutoresizingFlexibleWidth = 2,
    AutoresizingFlexibleRightMargin = 4,
    AutoresizingFlexibleTopMargin = 8,
    AutoresizingFlexibleHeight = 16,
    AutoresizingFlexibleBottomMargin = 32,
    AutoresizingAll = 63,
};

// The frame a child gets when its parent's bounds go from `oldParent` to `newParent` in size. On each axis
// the flexible parts (leading margin, size, trailing margin) share the change in proportion to their
// current lengths; the fixed parts keep theirs.
Rect autoresizedFrame(const Rect& frame, unsigned mask, Size oldParent, Size newParent);

}  // namespace platform
