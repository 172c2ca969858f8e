/*
 * Wraps a cairo ARGB32 image surface whose pixels are both drawn through cairo and read or written
 * directly as memory. Creation checks the size before cairo allocates anything, and the object
 * then owns the surface until it is destroyed. Direct reads go through data(), which flushes cairo
 * first, and rows are stepped by stride(), while copies handed out are packed without row padding.
 */
#include "platform/ui/draw/RenderSurface.h"

#include "platform/ui/draw/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

std::unique_ptr<RenderSurface> RenderSurface::create(Size points, double scale) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(scale > 0 && scale <= kMaxScale)) return nullptr;
    // Rounded up so a partly covered last pixel gets storage: 33.5 points at scale 3 is 100.5, so
    // 101 pixels.
    const double width = std::ceil(points.width * scale), height = std::ceil(points.height * scale);
    if (!(width >= 1 && height >= 1 && width <= Image::kMaxSide && height <= Image::kMaxSide)) return nullptr;
    // Multiplied as doubles, and checked before the casts to int below, so an oversized request
    // can't overflow.
    if (width * height > double(Image::kMaxPixels)) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
    // Cairo reports failure through the status of a non-null error surface, so a null check would
    // miss it.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::unique_ptr<RenderSurface>(new RenderSurface(surface, points, scale));
}

RenderSurface::RenderSurface(cairo_surface_t* surface, Size points, double scale)
    : surface_(surface),
      points_(points),
      scale_(scale),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)) {}

RenderSurface::~RenderSurface() {
    cairo_surface_destroy(surface_);
}

void RenderSurface::fill(Color color) {
    cairo_t* context = cairo_create(surface_);
    // SOURCE replaces the pixels, alpha included; the default OVER would blend a translucent
    // colour with what was there.
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
    cairo_paint(context);
    cairo_destroy(context);
}

// The area isn't clamped here: it must lie within the surface, as what pixelsCovering returns
// does.
std::vector<std::uint32_t> RenderSurface::copyPixels(const PixelRect& area) const {
    std::vector<std::uint32_t> pixels(std::size_t(area.width) * std::size_t(area.height));
    const std::uint8_t* rows = data();
    for (int y = 0; y < area.height; ++y)
        std::memcpy(pixels.data() + std::size_t(y) * std::size_t(area.width),
                    rows + std::size_t(area.y + y) * std::size_t(stride()) + std::size_t(area.x) * 4,
                    std::size_t(area.width) * 4);
    return pixels;
}

// Source rows are copied.width apart, not area.width. With `copied` at (10, 20) and 50 wide, an
// area at (12, 25) starts at index 5 * 50 + 2 = 252.
void RenderSurface::restorePixels(const std::vector<std::uint32_t>& pixels, const PixelRect& copied,
                                  const PixelRect& area) {
    cairo_surface_flush(surface_);
    std::uint8_t* rows = cairo_image_surface_get_data(surface_);
    for (int y = area.y; y < area.y + area.height; ++y)
        std::memcpy(rows + std::size_t(y) * std::size_t(stride()) + std::size_t(area.x) * 4,
                    pixels.data() + std::size_t(y - copied.y) * std::size_t(copied.width) +
                        std::size_t(area.x - copied.x),
                    std::size_t(area.width) * 4);
    // Cairo must be told of pixels changed behind its back, or it may go on using what it cached
    // of them.
    cairo_surface_mark_dirty_rectangle(surface_, area.x, area.y, area.width, area.height);
}

const std::uint8_t* RenderSurface::data() const {
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

int RenderSurface::stride() const {
    return cairo_image_surface_get_stride(surface_);
}

// Edges round outward, then clamp to the surface: at scale 2, x from 10.3 to 20.2 becomes 20.6 to
// 40.4, so pixels 20 up to 41, a width of 21.
std::optional<RenderSurface::PixelRect> RenderSurface::pixelsCovering(Rect points) const {
    if (!std::isfinite(points.minX()) || !std::isfinite(points.minY()) || !std::isfinite(points.maxX()) ||
        !std::isfinite(points.maxY()))
        return std::nullopt;
    const double left = std::max(0.0, std::floor(points.minX() * scale_));
    const double top = std::max(0.0, std::floor(points.minY() * scale_));
    const double right = std::min(double(width_), std::ceil(points.maxX() * scale_));
    const double bottom = std::min(double(height_), std::ceil(points.maxY() * scale_));
    // An area wholly outside ends up with its edges crossed or equal after clamping.
    if (!(right > left) || !(bottom > top)) return std::nullopt;
    return PixelRect{int(left), int(top), int(right - left), int(bottom - top)};
}

std::uint32_t RenderSurface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    std::uint32_t value;
    std::memcpy(&value, data() + std::size_t(y) * std::size_t(stride()) + std::size_t(x) * 4, sizeof value);
    return value;
}

std::shared_ptr<Image> RenderSurface::toImage() const {
    std::vector<std::uint32_t> pixels(std::size_t(width_) * std::size_t(height_));
    const std::uint8_t* rows = data();
    for (int y = 0; y < height_; ++y)
        std::memcpy(pixels.data() + std::size_t(y) * std::size_t(width_), rows + std::size_t(y) * stride(),
                    std::size_t(width_) * 4);
    auto image = Image::fromPixels(width_, height_, std::move(pixels));
    // The image is sized in pixels, so the scale goes along to relate it to points.
    if (image) image->setScale(scale_);
    return image;
}

std::optional<Bytes> RenderSurface::pngData() const {
    const auto image = toImage();
    if (!image) return std::nullopt;
    return image->pngData();
}

}  // namespace platform
