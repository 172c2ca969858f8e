#include "platform/ui/draw/BackingStores.h"

#include "platform/ui/draw/KeptRaster.h"
#include "platform/ui/view/View.h"

#include <cairo.h>

#include <algorithm>

namespace platform {

BackingStores& BackingStores::shared() {
    static BackingStores stores;
    return stores;
}

bool BackingStores::draw(cairo_t* context, const View& view, const Rect& extent) {
    return drawKept(
        context, {&view, false}, extent, 1,
        [&](const RasterGrid& grid) {
            return Key{view.contentVersion(), view.contentSourceVersion(), view.bounds(), extent, grid};
        },
        0, [&](cairo_t* raster) { view.drawContent(raster); });
}

bool BackingStores::drawTree(cairo_t* context, const View& view, const Rect& extent,
                             std::vector<LayerLook> look, double opacity,
                             const std::function<void(cairo_t*)>& paint) {
    // The look is kept beside the raster, or the note of it.
    const std::size_t lookBytes = look.size() * sizeof(LayerLook);
    const bool drawn = drawKept(
        context, {&view, true}, extent, opacity,
        [&](const RasterGrid& grid) {
            return TreeKey{std::move(look), extent, grid};
        },
        lookBytes, paint);
    if (drawn) noteFading(view);
    return drawn;
}

void BackingStores::drawnWhole(const View& view) {
    std::lock_guard lock(fadesMutex_);
    if (!fading_.erase(&view)) return;
    faded_.push_back(&view);
    // A page of tiles at a time; older ones have likely been pushed out of the budget meanwhile.
    constexpr std::size_t kFadedRemembered = 16;
    if (faded_.size() > kFadedRemembered) faded_.pop_front();
}

void BackingStores::noteFading(const View& view) {
    std::lock_guard lock(fadesMutex_);
    fading_.insert(&view);
    std::erase(faded_, &view);  // fading again: its raster is in use
}

// The raster of a tree whose fade is over, of the grid's size, out of the budget; null when there is none.
cairo_surface_t* BackingStores::spareFor(const RasterGrid& grid) {
    std::lock_guard lock(fadesMutex_);
    for (auto view = faded_.begin(); view != faded_.end(); ++view) {
        cairo_surface_t* spare = kept_.takeIf(Kept{*view, true}, [&](const Tag& tag) {
            const auto* tree = std::get_if<TreeKey>(&tag);
            return tree && tree->grid.width == grid.width && tree->grid.height == grid.height;
        });
        if (spare) {
            faded_.erase(view);
            return spare;
        }
    }
    return nullptr;
}

bool BackingStores::drawKept(cairo_t* context, const Kept& kept, const Rect& extent, double opacity,
                             const std::function<Tag(const RasterGrid&)>& tag, std::size_t tagBytes,
                             const std::function<void(cairo_t*)>& paint) {
    const auto grid = rasterGrid(context, {0, 0}, extent);
    if (!grid || grid->bytes() > kept_.budgetBytes() / kLargestShareOfRasterBudget) return false;
    const auto make = [&] { return rasterise(*grid, paint, kept.wholeTree ? spareFor(*grid) : nullptr); };
    // Content seen for the first time like this may be gliding through places within a pixel: its raster
    // pays only once it stays. A tree's raster costs no more than the group it stands in for, so a tree
    // starting to fade gets one at once; a tree that changed since its last frame may go on changing.
    const std::size_t bytes = grid->bytes() + tagBytes, noteBytes = kRasterNoteBytes + tagBytes;
    cairo_surface_t* raster = kept.wholeTree
                                  ? kept_.madeUnlessChanging(kept, tag(*grid), bytes, noteBytes, make)
                                  : kept_.madeOnSecondUse(kept, tag(*grid), bytes, noteBytes, make);
    if (!raster) return false;
    compositeRaster(context, raster, {0, 0}, *grid, opacity);
    cairo_surface_destroy(raster);
    return true;
}

void BackingStores::forget(const View& view) {
    kept_.remove({&view, false});
    kept_.remove({&view, true});
    std::lock_guard lock(fadesMutex_);
    fading_.erase(&view);
    std::erase(faded_, &view);
}

void BackingStores::setBudgetBytes(std::size_t budget) {
    kept_.setBudgetBytes(budget);
}

std::size_t BackingStores::bytesUsed() const {
    return kept_.bytesUsed();
}

std::size_t BackingStores::count() const {
    return kept_.count();
}

std::uint64_t BackingStores::rastersMade() const {
    return kept_.surfacesMade();
}

void BackingStores::clear() {
    kept_.clear();
}

}  // namespace platform
