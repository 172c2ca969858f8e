#include "platform/ui/ImageDrawing.h"

#include "platform/ui/Image.h"
#include "platform/ui/StretchableImage.h"

#include <cairo.h>

#include <cmath>

namespace platform {

namespace {

bool isDrawable(const Rect& rect) {
    return !rect.isEmpty() && std::isfinite(rect.minX()) && std::isfinite(rect.minY()) &&
           std::isfinite(rect.width()) && std::isfinite(rect.height());
}

// Whether the piece, drawn at the user-space origin, lands on whole device pixels one for one: then no
// pixel of it is sampled between two, and nothing beyond its edges is read.
bool isPixelForPixel(cairo_t* context, const Rect& piece) {
    constexpr double kTolerance = 1e-9;
    double x = 0, y = 0, width = piece.width(), height = piece.height();
    cairo_user_to_device(context, &x, &y);
    cairo_user_to_device_distance(context, &width, &height);
    return std::abs(x - std::round(x)) < kTolerance && std::abs(y - std::round(y)) < kTolerance &&
           std::abs(width - piece.width()) < kTolerance && std::abs(height - piece.height()) < kTolerance;
}

}  // namespace

void drawImage(cairo_t* context, const Image& image, const Rect& destination) {
    drawImage(context, image, Rect::make(0, 0, image.width(), image.height()), destination);
}

void drawImage(cairo_t* context, const Image& image, const Rect& source, const Rect& destination) {
    if (!isDrawable(destination) || image.width() <= 0 || image.height() <= 0) return;
    const auto piece = source.intersection(Rect::make(0, 0, image.width(), image.height()));
    if (!piece || !isDrawable(*piece)) return;
    // The image's pixels are already cairo's ARGB32 rows without padding, so cairo reads them in place;
    // it only reads them, and the surfaces die before this function returns.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width());
    if (stride != image.width() * 4) return;
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels().data()));
    cairo_surface_t* whole = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, image.width(),
                                                                 image.height(), stride);
    // A sub-surface ends at the piece's edges, so the padding below repeats the piece's own border pixels;
    // the whole image needs none, which saves a surface for every marker and tile drawn.
    const bool isWhole = *piece == Rect::make(0, 0, image.width(), image.height());
    cairo_surface_t* surface = isWhole
                                   ? cairo_surface_reference(whole)
                                   : cairo_surface_create_for_rectangle(whole, piece->minX(), piece->minY(),
                                                                        piece->width(), piece->height());
    // Filling the destination with the picture draws the same pixels as painting it through a clip, without
    // changing the clip for every picture.
    cairo_save(context);
    cairo_translate(context, destination.minX(), destination.minY());
    cairo_scale(context, destination.width() / piece->width(), destination.height() / piece->height());
    cairo_set_source_surface(context, surface, 0, 0);
    // A whole picture drawn pixel for pixel is copied plainly; filtering and padding (which keeps a scaled
    // picture's edges from fading into transparency) would give the same pixels by cairo's slow path.
    const bool copiedPlainly = isWhole && isPixelForPixel(context, *piece);
    cairo_pattern_set_filter(cairo_get_source(context),
                             copiedPlainly ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(context), copiedPlainly ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_PAD);
    cairo_rectangle(context, 0, 0, piece->width(), piece->height());
    cairo_fill(context);
    cairo_restore(context);
    cairo_surface_destroy(surface);
    cairo_surface_destroy(whole);
}

void drawStretchableImage(cairo_t* context, const StretchableImage& image, const Rect& destination) {
    if (!image.image()) return;
    for (const StretchableImage::Slice& slice : image.slices(destination))
        drawImage(context, *image.image(), slice.source, slice.destination);
}

}  // namespace platform
