#include "platform/ui/controls/ImageView.h"

#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageDrawing.h"

#include <cmath>

namespace platform {

ImageView::ImageView(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(std::shared_ptr<const Image> image)
    : ImageView(Rect{{}, image ? pointSize(*image) : Size{}}) {
    image_ = std::move(image);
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

void ImageView::drawContent(cairo_t* context) const {
    if (const auto shown = displayedImage()) drawImage(context, *shown, imageRect());
}

// A resampled picture draws directly: its raster would be filtered from a translation rounded otherwise,
// a few levels off a direct drawing. A point of room around the picture for the edge pixels its filtering
// blends at a place within a pixel.
std::optional<Rect> ImageView::contentExtent(double deviceScale) const {
    constexpr double kTolerance = 1e-9;
    const auto shown = displayedImage();
    if (!shown) return std::nullopt;
    const Rect rect = imageRect();
    if (std::abs(rect.width() * deviceScale - shown->width()) > kTolerance ||
        std::abs(rect.height() * deviceScale - shown->height()) > kTolerance)
        return std::nullopt;
    return rect.insetBy(-1, -1);
}

// A point of room for the edge pixels a filtered picture blends.
Rect ImageView::inkedArea() const {
    return displayedImage() ? bounds().unionWith(imageRect().insetBy(-1, -1)) : bounds();
}

bool ImageView::drawsAsPlainCopy(cairo_t* context) const {
    const auto shown = displayedImage();
    return shown && isDrawnPixelForPixel(context, *shown, imageRect());
}

std::uint64_t ImageView::contentSourceVersion() const {
    const auto shown = displayedImage();
    return shown ? shown->contentVersion() : 0;
}

Size pointSize(const Image& image) {
    const double scale = image.scale() > 0 ? image.scale() : 1;
    return {image.width() / scale, image.height() / scale};
}

}  // namespace platform
