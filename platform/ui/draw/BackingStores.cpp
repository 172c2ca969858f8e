#include "platform/ui/draw/BackingStores.h"

#include "platform/ui/draw/KeptRaster.h"
#include "platform/ui/view/View.h"

#include <cairo.h>

namespace platform {

BackingStores& BackingStores::shared() {
    static BackingStores stores;
    return stores;
}

bool BackingStores::draw(cairo_t* context, const View& view, const Rect& extent) {
    const auto grid = rasterGrid(context, {0, 0}, extent);
    if (!grid || grid->bytes() > kept_.budgetBytes() / kLargestShareOfRasterBudget) return false;
    const Key key{view.contentVersion(), view.contentSourceVersion(), view.bounds(), extent, *grid};
    // A view seen for the first time like this may be gliding past: a raster pays only once it stays.
    cairo_surface_t* raster = kept_.madeOnSecondUse(&view, key, grid->bytes(), kRasterNoteBytes, [&] {
        return rasterise(*grid, [&](cairo_t* raster) { view.drawContent(raster); });
    });
    if (!raster) return false;
    compositeRaster(context, raster, {0, 0}, *grid);
    cairo_surface_destroy(raster);
    return true;
}

void BackingStores::forget(const View& view) {
    kept_.remove(&view);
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
