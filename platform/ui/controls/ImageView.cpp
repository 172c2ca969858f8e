#include "platform/ui/controls/ImageView.h"

#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageDrawing.h"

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

Size pointSize(const Image& image) {
    const double scale = image.scale() > 0 ? image.scale() : 1;
    return {image.width() / scale, image.height() / scale};
}

}  // namespace platform
