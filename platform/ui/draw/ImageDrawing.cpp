#include "platform/ui/draw/ImageDrawing.h"

#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ScaledPictures.h"
#include "platform/ui/draw/StretchableImage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool isDrawable(const Rect& rect) {
    return !rect.isEmpty() && std::isfinite(rect.minX()) && std::isfinite(rect.minY()) &&
           std::isfinite(rect.width()) && std::isfinite(rect.height());
}

// Whether the piece, drawn over the destination, lands on whole device pixels one for one: then no pixel of
// it is sampled between two, and nothing beyond its edges is read.
bool isPixelForPixel(cairo_t* context, const Rect& piece, const Rect& destination) {
    constexpr double kTolerance = 1e-9;
    double x = destination.minX(), y = destination.minY();
    double width = destination.width(), height = destination.height();
    cairo_user_to_device(context, &x, &y);
    cairo_user_to_device_distance(context, &width, &height);
    return std::abs(x - std::round(x)) < kTolerance && std::abs(y - std::round(y)) < kTolerance &&
           std::abs(width - piece.width()) < kTolerance && std::abs(height - piece.height()) < kTolerance;
}

// The piece's pixels stretched over the destination in user space.
cairo_pattern_t* piecePattern(cairo_surface_t* surface, const Rect& piece, const Rect& destination) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t toPiece;
    cairo_matrix_init_scale(&toPiece, piece.width() / destination.width(),
                            piece.height() / destination.height());
    cairo_matrix_translate(&toPiece, -destination.minX(), -destination.minY());
    cairo_pattern_set_matrix(pattern, &toPiece);
    return pattern;
}

// Filling the destination with the pattern draws the same pixels as painting it through a clip, without
// changing the clip for every picture; the caller's source comes back afterwards, which is all a save
// and restore of the whole state would give back, at a fraction of its cost for many small pictures.
// A context in an error state draws nothing, and its source is a new error pattern each time it is asked,
// which the caller would own; so nothing is asked of one.
void fillWith(cairo_t* context, cairo_pattern_t* pattern, const Rect& destination) {
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) return;
    cairo_pattern_t* callers = cairo_pattern_reference(cairo_get_source(context));
    cairo_set_source(context, pattern);
    cairo_rectangle(context, destination.minX(), destination.minY(), destination.width(),
                    destination.height());
    cairo_fill(context);
    cairo_set_source(context, callers);
    cairo_pattern_destroy(callers);
}

}  // namespace

void drawImage(cairo_t* context, const Image& image, const Rect& destination) {
    drawImage(context, image, Rect::make(0, 0, image.width(), image.height()), destination);
}

namespace {

enum class PieceFilter { Quality, Bilinear };

void drawPiece(cairo_t* context, const Image& image, const Rect& source, const Rect& destination,
               PieceFilter filter) {
    if (!isDrawable(destination) || image.width() <= 0 || image.height() <= 0) return;
    const auto piece = source.intersection(Rect::make(0, 0, image.width(), image.height()));
    if (!piece || !isDrawable(*piece)) return;
    cairo_surface_t* whole = image.cairoSurface();
    if (!whole) return;
    // A sub-surface ends at the piece's edges, so the padding below repeats the piece's own border pixels;
    // the whole image needs none, which saves a surface for every marker and tile drawn.
    const bool isWhole = *piece == Rect::make(0, 0, image.width(), image.height());
    cairo_surface_t* surface = isWhole
                                   ? cairo_surface_reference(whole)
                                   : cairo_surface_create_for_rectangle(whole, piece->minX(), piece->minY(),
                                                                        piece->width(), piece->height());
    cairo_pattern_t* pattern = piecePattern(surface, *piece, destination);
    // A whole picture drawn pixel for pixel is copied plainly; filtering and padding (which keeps a scaled
    // picture's edges from fading into transparency) would give the same pixels by cairo's slow path.
    const bool copiedPlainly = isWhole && isPixelForPixel(context, *piece, destination);
    const bool quality = filter == PieceFilter::Quality;
    cairo_pattern_set_filter(pattern, copiedPlainly ? CAIRO_FILTER_NEAREST
                                      : quality     ? CAIRO_FILTER_GOOD
                                                    : CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(pattern, copiedPlainly ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_PAD);
    const auto paint = [&](cairo_t* target) { fillWith(target, pattern, destination); };
    // A whole picture filtered to another size is kept filtered; pieces are the small caps and middles
    // of stretchable images, cheap to draw.
    if (copiedPlainly || !isWhole || !quality ||
        !ScaledPictures::shared().draw(context, image, destination, paint))
        paint(context);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
}

}  // namespace

void drawImage(cairo_t* context, const Image& image, const Rect& source, const Rect& destination) {
    drawPiece(context, image, source, destination, PieceFilter::Quality);
}

void drawImageBilinear(cairo_t* context, const Image& image, const Rect& destination) {
    drawImageBilinear(context, image, Rect::make(0, 0, image.width(), image.height()), destination);
}

void drawImageBilinear(cairo_t* context, const Image& image, const Rect& source, const Rect& destination) {
    drawPiece(context, image, source, destination, PieceFilter::Bilinear);
}

namespace {

// The image drawn as one copy of the tile is drawn, over the whole device pixels the tile covers, for a
// repeating pattern to copy pixel for pixel: filtering each pixel of the area from the image itself costs
// far more where the copies are small. Null where the context is turned, or where the tile covers more
// pixels than the area, whose few copies then cost less drawn one by one.
cairo_surface_t* tileRaster(cairo_t* context, const Image& image, const Rect& tile, const Rect& area) {
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    if (m.xy != 0 || m.yx != 0) return nullptr;
    const double width = std::ceil(std::abs(tile.width() * m.xx));
    const double height = std::ceil(std::abs(tile.height() * m.yy));
    const double areaPixels = std::abs(area.width() * m.xx * area.height() * m.yy);
    if (!(width * height <= areaPixels) || width < 1 || height < 1) return nullptr;
    cairo_surface_t* raster = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
    if (cairo_surface_status(raster) != CAIRO_STATUS_SUCCESS) {  // past the largest image cairo makes
        cairo_surface_destroy(raster);
        return nullptr;
    }
    cairo_t* rasterContext = cairo_create(raster);
    drawImage(rasterContext, image, Rect::make(0, 0, width, height));
    cairo_destroy(rasterContext);
    return raster;
}

// Fills the area with the surface's pixels repeated, `piece` of them over each copy of the tile.
void fillRepeated(cairo_t* context, cairo_surface_t* surface, const Rect& piece, const Rect& tile,
                  const Rect& area) {
    cairo_pattern_t* pattern = piecePattern(surface, piece, tile);
    cairo_pattern_set_filter(
        pattern, isPixelForPixel(context, piece, tile) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    fillWith(context, pattern, area);
    cairo_pattern_destroy(pattern);
}

}  // namespace

void drawImageRepeated(cairo_t* context, const Image& image, const Rect& tile, bool acrossX, bool acrossY) {
    if (!isDrawable(tile) || image.width() <= 0 || image.height() <= 0) return;
    cairo_surface_t* whole = image.cairoSurface();
    if (!whole) return;
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(context, &left, &top, &right, &bottom);
    if (!acrossX) {
        left = std::max(left, tile.minX());
        right = std::min(right, tile.maxX());
    }
    if (!acrossY) {
        top = std::max(top, tile.minY());
        bottom = std::min(bottom, tile.maxY());
    }
    const Rect area = Rect::make(left, top, right - left, bottom - top);
    if (!isDrawable(area)) return;
    // The copy at the area's corner stands for the tile: the pattern's offset then stays within a tile of
    // what is drawn, where cairo's fixed-point numbers hold it, however far away the tile lies.
    const Rect corner =
        Rect::make(tile.minX() + std::floor((left - tile.minX()) / tile.width()) * tile.width(),
                   tile.minY() + std::floor((top - tile.minY()) / tile.height()) * tile.height(),
                   tile.width(), tile.height());
    const Rect imagePixels = Rect::make(0, 0, image.width(), image.height());
    if (isPixelForPixel(context, imagePixels, corner)) {
        fillRepeated(context, whole, imagePixels, corner, area);
    } else if (cairo_surface_t* raster = tileRaster(context, image, corner, area)) {
        fillRepeated(
            context, raster,
            Rect::make(0, 0, cairo_image_surface_get_width(raster), cairo_image_surface_get_height(raster)),
            corner, area);
        cairo_surface_destroy(raster);
    } else {
        for (double y = corner.minY(); y < area.maxY(); y += corner.height())
            for (double x = corner.minX(); x < area.maxX(); x += corner.width())
                drawImage(context, image, Rect::make(x, y, corner.width(), corner.height()));
    }
}

bool isDrawnPixelForPixel(cairo_t* context, const Image& image, const Rect& destination) {
    return isPixelForPixel(context, Rect::make(0, 0, image.width(), image.height()), destination);
}

void drawStretchableImage(cairo_t* context, const StretchableImage& image, const Rect& destination) {
    if (!image.image()) return;
    for (const StretchableImage::Slice& slice : image.slices(destination))
        drawImage(context, *image.image(), slice.source, slice.destination);
}

}  // namespace platform
