#include "platform/ui/draw/BackingStores.h"

#include "platform/ui/draw/KeptRaster.h"
#include "platform/ui/view/View.h"

#include <cairo.h>

#include <cmath>
#include <optional>

namespace platform {
namespace {

constexpr int kBytesPerPixel = 4;
// A raster this large a share of the budget would push out many others; such views draw directly.
constexpr std::size_t kLargestShareOfBudget = 4;
// What noting a view's key without a raster counts against the budget, so notes are dropped in turn.
constexpr std::size_t kNoteBytes = 64;
// Places within a pixel on one step of this grid draw the same pixels: it is pixman's, finer than cairo's
// 256th of a pixel for text. A scroll by whole pixels that lands a rounding error away still finds the
// raster.
constexpr double kOffsetSteps = 65536;

double quantised(double offset) {
    return std::round(offset * kOffsetSteps) / kOffsetSteps;
}

// The raster's grid: whole device pixels around the extent, and where the bounds' origin lands among
// them, so that compositing at a whole-pixel offset gives the pixels a direct drawing would.
std::optional<BackingStores::Key> keyFor(cairo_t* context, const View& view, const Rect& extent) {
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx != m.yy || !(m.xx > 0) || !std::isfinite(m.xx) ||
        !std::isfinite(m.x0) || !std::isfinite(m.y0))
        return std::nullopt;
    // On the grid first, so that a place a rounding error off a whole pixel gives the same raster size.
    const double x0 = quantised(m.x0), y0 = quantised(m.y0);
    const double left = std::floor(x0 + extent.minX() * m.xx);
    const double top = std::floor(y0 + extent.minY() * m.xx);
    const double right = std::ceil(x0 + extent.maxX() * m.xx);
    const double bottom = std::ceil(y0 + extent.maxY() * m.xx);
    if (!(right > left) || !(bottom > top) || right - left > 16384 || bottom - top > 16384)
        return std::nullopt;
    const Point offset{x0 - left, y0 - top};
    return BackingStores::Key{view.contentVersion(),
                              view.contentSourceVersion(),
                              view.bounds(),
                              extent,
                              m.xx,
                              offset,
                              int(right - left),
                              int(bottom - top)};
}

// The raster's pixels, with the bounds' origin at its place within the first pixel.
cairo_matrix_t rasterMatrix(const BackingStores::Key& key) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, key.scale, 0, 0, key.scale, key.offset.x, key.offset.y);
    return m;
}

void composite(cairo_t* context, cairo_surface_t* raster, const BackingStores::Key& key) {
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    compositeRaster(context, raster, std::round(m.x0 - key.offset.x), std::round(m.y0 - key.offset.y));
}

std::size_t bytesOf(const BackingStores::Key& key) {
    return std::size_t(key.width) * std::size_t(key.height) * kBytesPerPixel;
}

}  // namespace

BackingStores& BackingStores::shared() {
    static BackingStores stores;
    return stores;
}

bool BackingStores::draw(cairo_t* context, const View& view, const Rect& extent) {
    const auto key = keyFor(context, view, extent);
    if (!key) return false;
    if (bytesOf(*key) > kept_.budgetBytes() / kLargestShareOfBudget) return false;
    // A view seen for the first time like this may be gliding past: a raster pays only once it stays.
    cairo_surface_t* raster = kept_.madeOnSecondUse(&view, *key, bytesOf(*key), kNoteBytes, [&] {
        return rasterise(key->width, key->height, rasterMatrix(*key),
                         [&](cairo_t* raster) { view.drawContent(raster); });
    });
    if (!raster) return false;
    composite(context, raster, *key);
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
