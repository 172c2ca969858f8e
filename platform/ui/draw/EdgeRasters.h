#pragma once
#include "platform/ui/draw/KeptRaster.h"
#include "platform/ui/draw/SurfaceBudget.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

#include <cstddef>
#include <cstdint>

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files

namespace platform {

// A layer's own fill or border: a rectangle of the size at the origin, its corners rounded, drawn within
// that same outline when the layer clips to its bounds.
struct LayerEdge {
    enum class Part { fill, border };
    Part part = Part::fill;
    Size size;
    double cornerRadius = 0;  // as the layer can take it (usableCornerRadius)
    double borderWidth = 0;
    Color color;
    bool clipped = false;
    bool operator==(const LayerEdge&) const = default;
};

// Draws the edge with its bounds at `rect` directly, as every frame did before edges were kept.
void drawEdgeDirectly(cairo_t* context, const LayerEdge& edge, const Rect& rect);

// Rasters of rounded fills and borders, shared by every layer that draws the same edge at the same scale
// and place within a pixel: scan converting a curved outline, above all a stroke within a curved clip,
// costs many times what copying its pixels does. Kept within a budget in bytes; the least recently used go
// first.
class EdgeRasters {
public:
    static constexpr std::size_t kDefaultBudgetBytes = 8u << 20;

    static EdgeRasters& shared();
    explicit EdgeRasters(std::size_t budgetBytes = kDefaultBudgetBytes) : kept_(budgetBytes) {}
    EdgeRasters(const EdgeRasters&) = delete;
    EdgeRasters& operator=(const EdgeRasters&) = delete;

    // Draws the edge with its bounds at `rect`: from a kept raster where one stands in for it (a rounded
    // edge drawn alike before, on a context neither turned nor unevenly scaled), directly otherwise. The
    // pixels are the same either way, within a level of rounding. Within a clip that is not whole pixels a
    // raster would be blended by the clip's coverage again where a direct drawing is cut along it, so
    // the edge is drawn directly there unless the caller knows the clip leaves all its pixels whole.
    void draw(cairo_t* context, const LayerEdge& edge, const Rect& rect, bool clipLeavesItWhole = false);

    void setBudgetBytes(std::size_t budget);  // zero keeps nothing, so every edge draws directly
    std::size_t count() const;
    std::uint64_t rastersMade() const;
    void clear();

    struct Key {
        LayerEdge edge;
        RasterGrid grid;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

private:
    // Each raster under what it shows; a null raster notes an edge drawn directly once.
    SurfaceBudget<Key, std::monostate, KeyHash> kept_;
};

}  // namespace platform
