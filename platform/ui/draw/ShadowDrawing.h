#pragma once
#include "platform/ui/view/Geometry.h"
#include "platform/ui/view/Layer.h"

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files

namespace platform {

// Casts a layer's shadow from an outline in the context's user space: moved by the offset, softened by
// the radius (a blur close to the phone's), in the colour at the shadow's opacity.
void drawShadow(cairo_t* context, const LayerShadow& shadow, const ShadowPath& outline);
// The area the shadow can darken, for skipping layers outside a redrawn region.
Rect shadowExtent(const LayerShadow& shadow, const ShadowPath& outline);

}  // namespace platform
