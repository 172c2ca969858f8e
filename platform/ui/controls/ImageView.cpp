#include "platform/ui/controls/ImageView.h"

#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageDrawing.h"

#include <cairo.h>

#include <cmath>

namespace platform {
namespace {

// Whether the picture has as many pixels as a rectangle covers on the device, wherever it lies.
bool coversOneForOne(const Image& picture, Size devicePixels) {
    constexpr double kTolerance = 1e-9;
    return std::abs(devicePixels.width - picture.width()) <= kTolerance &&
           std::abs(devicePixels.height - picture.height()) <= kTolerance;
}

Size devicePixelsOf(const Rect& rect, double deviceScale) {
    return {rect.width() * deviceScale, rect.height() * deviceScale};
}

Size devicePixelsOf(cairo_t* context, const Rect& rect) {
    double width = rect.width(), height = rect.height();
    cairo_user_to_device_distance(context, &width, &height);
    return {width, height};
}

}  // namespace

ImageView::ImageView(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(std::shared_ptr<const Image> image)
    : ImageView(Rect{{}, image ? pointSize(*image) : Size{}}) {
    image_ = std::move(image);
}

void ImageView::setImage(std::shared_ptr<const Image> image, std::shared_ptr<const Image> filteredCopy) {
    image_ = std::move(image);
    filteredCopy_ = image_ ? std::move(filteredCopy) : nullptr;
    setNeedsDisplay();
}

std::shared_ptr<const Image> ImageView::displayedImage() const {
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

Rect ImageView::imageRect() const {
    const auto shown = displayedImage();
    return contentRect(contentMode_, bounds(), shown ? pointSize(*shown) : Size{});
}

Size ImageView::sizeThatFits(Size) const {
    const auto shown = displayedImage();
    return shown ? pointSize(*shown) : Size{};
}

const Image* ImageView::shownFilteredCopy() const {
    return displayedImage() == image_ ? filteredCopy_.get() : nullptr;
}

const Image& ImageView::pictureToDraw(cairo_t* context, const Rect& rect) const {
    const Image* copy = shownFilteredCopy();
    return copy && coversOneForOne(*copy, devicePixelsOf(context, rect)) ? *copy : *displayedImage();
}

void ImageView::drawContent(cairo_t* context) const {
    if (!displayedImage()) return;
    const Rect rect = imageRect();
    drawImage(context, pictureToDraw(context, rect), rect);
}

// A resampled picture draws directly: its raster would be filtered from a translation rounded otherwise,
// a few levels off a direct drawing. A point of room around the picture for the edge pixels its filtering
// blends at a place within a pixel.
std::optional<Rect> ImageView::contentExtent(double deviceScale) const {
    const auto shown = displayedImage();
    if (!shown) return std::nullopt;
    const Rect rect = imageRect();
    const Size pixels = devicePixelsOf(rect, deviceScale);
    const Image* copy = shownFilteredCopy();
    if (!(copy && coversOneForOne(*copy, pixels)) && !coversOneForOne(*shown, pixels)) return std::nullopt;
    return rect.insetBy(-1, -1);
}

// A point of room for the edge pixels a filtered picture blends.
Rect ImageView::inkedArea() const {
    return displayedImage() ? bounds().unionWith(imageRect().insetBy(-1, -1)) : bounds();
}

bool ImageView::drawsAsPlainCopy(cairo_t* context) const {
    if (!displayedImage()) return false;
    const Rect rect = imageRect();
    return isDrawnPixelForPixel(context, pictureToDraw(context, rect), rect);
}

// The copy is filtered from the image, so the image's version stands for both.
std::uint64_t ImageView::contentSourceVersion() const {
    const auto shown = displayedImage();
    return shown ? shown->contentVersion() : 0;
}

Size pointSize(const Image& image) {
    const double scale = image.scale() > 0 ? image.scale() : 1;
    return {image.width() / scale, image.height() / scale};
}

}  // namespace platform
