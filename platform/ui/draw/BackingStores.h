#pragma once
#include "platform/ui/draw/KeptRaster.h"
#include "platform/ui/draw/SurfaceBudget.h"
#include "platform/ui/view/Geometry.h"

#include <cstddef>
#include <cstdint>

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files

namespace platform {

class View;

// The last raster of each view that keeps one (View::contentExtent), composited in place of its
// drawContent while the view's look, bounds, scale and place within a pixel stay the same: a scroll, a
// move or a fade then only copies pixels. A raster is made the second time a view is drawn alike, so a
// list gliding through places within a pixel draws its rows directly rather than rasterising each frame.
// Kept within a budget in bytes; the least recently used go first.
class BackingStores {
public:
    static constexpr std::size_t kDefaultBudgetBytes = 32u << 20;

    static BackingStores& shared();
    explicit BackingStores(std::size_t budgetBytes = kDefaultBudgetBytes) : kept_(budgetBytes) {}
    BackingStores(const BackingStores&) = delete;
    BackingStores& operator=(const BackingStores&) = delete;

    // Draws the view's content into the context from its kept raster, rasterising it first when the view
    // was last drawn alike. False, with nothing drawn, where no raster stands in for the drawing (drawn
    // alike for the first time, a turned or unevenly scaled context, a raster too large for the budget):
    // draw it directly then.
    bool draw(cairo_t* context, const View& view, const Rect& extent);

    // Lets go of the view's raster, as when the view leaves its window: off screen it has no use for one,
    // and a screen that was closed would otherwise hold its rasters until others push them out.
    void forget(const View& view);
    void setBudgetBytes(std::size_t budget);  // zero keeps nothing, so every view draws directly
    std::size_t bytesUsed() const;
    std::size_t count() const;
    std::uint64_t rastersMade() const;  // how often a view's content was rasterised, for seeing reuse
    void clear();

    // What a raster was made for: the content, the model bounds it was drawn in, and its pixel grid.
    struct Key {
        std::uint64_t version = 0;
        std::uint64_t sourceVersion = 0;
        Rect bounds;
        Rect extent;
        RasterGrid grid;  // the view's origin at its place within the raster's pixels
        bool operator==(const Key&) const = default;
    };

private:
    // Each view's raster tagged with its key; a null raster notes a view drawn directly with the key once.
    SurfaceBudget<const View*, Key> kept_;
};

}  // namespace platform
