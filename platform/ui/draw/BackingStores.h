#pragma once
#include "platform/ui/draw/KeptRaster.h"
#include "platform/ui/draw/SurfaceBudget.h"
#include "platform/ui/draw/TreeLook.h"
#include "platform/ui/view/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_set>
#include <variant>
#include <vector>

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files

namespace platform {

class View;

// The last raster of each view that keeps one (View::contentExtent), composited in place of its
// drawContent while the view's look, bounds, scale and place within a pixel stay the same: a scroll, a
// move or a fade then only copies pixels. A raster is made the second time a view is drawn alike, so a
// list gliding through places within a pixel draws its rows directly rather than rasterising each frame.
// A view fading with its tree unchanged keeps a raster of the whole tree, blended at each frame's
// opacity. Kept within one budget in bytes; the least recently used go first.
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
    // The same for the view's whole tree, as `paint` draws it without the view's opacity (in its bounds
    // coordinates, `extent` holding all it draws on), blended at `opacity`: a raster is made the first
    // time the tree is drawn, or the second time alike after its look changed, and stands in for it
    // while the look stays.
    bool drawTree(cairo_t* context, const View& view, const Rect& extent, std::vector<LayerLook> look,
                  double opacity, const std::function<void(cairo_t*)>& paint);
    // The view was drawn whole, without blending: a fade it kept a tree's raster for is over, and the
    // raster's memory may serve the next tree starting to fade, sparing a new raster's page faults and
    // clearing in that frame. It stays in the budget until then.
    void drawnWhole(const View& view);

    // Lets go of the view's rasters (its content's and its tree's), as when the view leaves its window: off
    // screen it has no use for them, and a screen that was closed would otherwise hold its rasters until
    // others push them out.
    void forget(const View& view);
    void setBudgetBytes(std::size_t budget);  // zero keeps nothing, so every view draws directly
    std::size_t bytesUsed() const;
    std::size_t count() const;
    std::uint64_t rastersMade() const;  // how often a content or a tree was rasterised, for seeing reuse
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
    // What a raster of a whole tree was made for.
    struct TreeKey {
        std::vector<LayerLook> look;
        Rect extent;
        RasterGrid grid;
        bool operator==(const TreeKey&) const = default;
    };

private:
    // A view's content, or its whole tree.
    struct Kept {
        const View* view = nullptr;
        bool wholeTree = false;
        bool operator==(const Kept&) const = default;
    };
    struct KeptHash {
        std::size_t operator()(const Kept& kept) const {
            return std::hash<const View*>()(kept.view) ^ std::size_t(kept.wholeTree);
        }
    };
    using Tag = std::variant<Key, TreeKey>;

    bool drawKept(cairo_t* context, const Kept& kept, const Rect& extent, double opacity,
                  const std::function<Tag(const RasterGrid&)>& tag, std::size_t tagBytes,
                  const std::function<void(cairo_t*)>& paint);

    void noteFading(const View& view);
    cairo_surface_t* spareFor(const RasterGrid& grid);

    // Each raster tagged with its key; a null raster notes a drawing made directly with the key once.
    SurfaceBudget<Kept, Tag, KeptHash> kept_;
    // Views with a tree's raster, fading as last seen; those whose fade ended since, oldest first.
    std::mutex fadesMutex_;
    std::unordered_set<const View*> fading_;
    std::deque<const View*> faded_;
};

}  // namespace platform
