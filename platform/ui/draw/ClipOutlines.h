#pragma once
#include "platform/ui/view/Geometry.h"

#include <optional>
#include <vector>

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files

namespace platform {

// The rounded outlines the layers now being drawn in clip their contents to, in device pixels: whether
// any of them can take part in the pixels of a rectangle drawn inside them.
class ClipOutlines {
public:
    // A layer's outline, its bounds in the context's user space, clipping from now until `leave`.
    void enter(cairo_t* context, const Rect& bounds, double radius);
    void leave();
    // True when every outline entered lies wholly around the rectangle's device pixels, a pixel clear of
    // its edge: none of those pixels is then blended by the clip. False where an outline was entered on a
    // turned or unevenly scaled context.
    bool leaveWhole(cairo_t* context, const Rect& rect) const;

private:
    struct Outline {
        Rect rect;
        double radius = 0;
    };
    std::vector<std::optional<Outline>> outlines_;  // innermost last
};

}  // namespace platform
