#pragma once
#include "platform/ui/view/AnimatableValues.h"
#include "platform/ui/view/Geometry.h"
#include "platform/ui/view/Layer.h"

#include <optional>

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files

namespace platform {

// The outline a layer's shadow is cast from: the shadow's own path, or else the layer's filled shape; a
// layer with a clear fill and no path casts none, as we cannot cheaply tell the shape of what it contains.
std::optional<ShadowPath> castShadowOutline(const Layer& layer, const AnimatableValues& values,
                                            double radius);
// Casts a layer's shadow from an outline in the context's user space: moved by the offset, softened by
// the radius (a blur close to the phone's), in the colour at the shadow's opacity.
void drawShadow(cairo_t* context, const LayerShadow& shadow, const ShadowPath& outline);
// The area the shadow can darken, for skipping layers outside a redrawn region.
Rect shadowExtent(const LayerShadow& shadow, const ShadowPath& outline);

}  // namespace platform
