#include "platform/ui/draw/ScaledPictures.h"

#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/KeptRaster.h"
#include "platform/ui/draw/PictureShrinking.h"

#include <cairo.h>

#include <cmath>
#include <optional>

namespace platform {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kLargestPictureSide = 16384;
// A raster this large a share of the budget would push out many others; such pictures draw directly.
constexpr std::size_t kLargestShareOfBudget = 4;
// What noting a picture drawn once without a raster counts against the budget, so notes go in turn.
constexpr std::size_t kNoteBytes = 64;
// Cairo's grid is a 256th of a pixel: places and sizes closer than this draw the same pixels.
constexpr double kSteps = 4096;

std::int64_t steps(double value) {
    return std::int64_t(std::llround(value * kSteps));
}

// The whole device pixels the destination covers and the picture drawn over them.
struct Raster {
    ScaledPictures::Key key;
    double left = 0;
    double top = 0;
    cairo_matrix_t matrix;  // the caller's user space moved onto the raster's pixels
    Rect placed;            // the picture's rectangle in the raster's pixels
};

std::optional<Raster> rasterFor(cairo_t* context, const Image& image, const Rect& destination) {
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return std::nullopt;
    const double x = m.x0 + destination.minX() * m.xx, y = m.y0 + destination.minY() * m.yy;
    const double width = destination.width() * m.xx, height = destination.height() * m.yy;
    const double left = std::floor(x), top = std::floor(y);
    const double right = std::ceil(x + width), bottom = std::ceil(y + height);
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom) ||
        !(right > left) || !(bottom > top) || right - left > kLargestPictureSide ||
        bottom - top > kLargestPictureSide)
        return std::nullopt;
    Raster raster{{{image.contentVersion(), steps(width), steps(height)},
                   {steps(x - left), steps(y - top), int(right - left), int(bottom - top)}},
                  left,
                  top,
                  m,
                  Rect::make(x - left, y - top, width, height)};
    raster.matrix.x0 -= left;
    raster.matrix.y0 -= top;
    return raster;
}

std::size_t bytesOf(const ScaledPictures::Placement& placement) {
    return std::size_t(placement.width) * std::size_t(placement.height) * kBytesPerPixel;
}

}  // namespace

std::size_t ScaledPictures::KeyHash::operator()(const Key& key) const {
    const Picture& picture = key.picture;
    const Placement& placement = key.placement;
    std::size_t hash = std::hash<std::uint64_t>{}(picture.contentVersion);
    for (const std::int64_t part : {picture.width, picture.height, placement.offsetX, placement.offsetY,
                                    std::int64_t(placement.width), std::int64_t(placement.height)})
        hash = hash * 31 + std::hash<std::int64_t>{}(part);
    return hash;
}

ScaledPictures& ScaledPictures::shared() {
    static ScaledPictures pictures;
    return pictures;
}

bool ScaledPictures::draw(cairo_t* context, const Image& image, const Rect& destination,
                          const std::function<void(cairo_t*)>& paint) {
    const auto raster = rasterFor(context, image, destination);
    if (!raster) return false;
    const Placement& placement = raster->key.placement;
    const std::size_t bytes = bytesOf(placement);
    const bool keepable = bytes <= kept_.budgetBytes() / kLargestShareOfBudget;
    // Cairo's own filter for a picture shrunk this far is slow, so it is averaged into a raster even where
    // none can be kept.
    const bool averaged = isShrunkForAveraging(image, raster->placed.size) &&
                          bytes <= kDefaultBudgetBytes / kLargestShareOfBudget;
    if (!keepable && !averaged) return false;
    const auto make = [&] {
        return averaged ? shrinkIntoRaster(image, placement.width, placement.height, raster->placed)
                        : rasterise(placement.width, placement.height, raster->matrix, paint);
    };
    // Drawn like this for the first time, it may be passing through: a raster is kept only once it
    // stays. It is drawn through one all the same, as cairo filters a little differently at another
    // place on the surface, and every frame of a picture standing still must show the same pixels.
    cairo_surface_t* surface =
        keepable ? kept_.madeOnSecondUse(raster->key, {}, bytes, kNoteBytes, make) : nullptr;
    if (!surface) surface = make();
    if (!surface) return false;
    compositeRaster(context, surface, raster->left, raster->top);
    cairo_surface_destroy(surface);
    return true;
}

void ScaledPictures::setBudgetBytes(std::size_t budget) {
    kept_.setBudgetBytes(budget);
}

std::size_t ScaledPictures::bytesUsed() const {
    return kept_.bytesUsed();
}

std::size_t ScaledPictures::count() const {
    return kept_.count();
}

std::uint64_t ScaledPictures::rastersMade() const {
    return kept_.surfacesMade();
}

void ScaledPictures::clear() {
    kept_.clear();
}

}  // namespace platform
