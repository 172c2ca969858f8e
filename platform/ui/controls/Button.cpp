/*
 * Keeps a button's images, backgrounds, titles and title colours in one table per kind, keyed by
 * control state, and draws from them. Drawing looks up the present state each time, so a state
 * change needs no copying of values.
 */
#include "platform/ui/controls/Button.h"

#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/ImageDrawing.h"
#include "platform/ui/text/TextMeasurer.h"

#include <algorithm>

namespace platform {

void Button::setImage(std::shared_ptr<const Image> image, unsigned state) {
    store(images_, state, std::move(image));
}

void Button::setBackgroundImage(std::shared_ptr<const Image> image, unsigned state) {
    setBackgroundImage(StretchableImage(std::move(image), {}), state);
}

void Button::setBackgroundImage(const StretchableImage& image, unsigned state) {
    if (image.image()) {
        // Unlike operator[], this does not need StretchableImage to have a default constructor.
        backgrounds_.insert_or_assign(state, image);
    } else {
        backgrounds_.erase(state);
    }
}

void Button::setTitle(std::string title, unsigned state) {
    // An empty title is stored, not erased, so a state can show no title even when the normal
    // state has one.
    titles_[state] = std::move(title);
}

void Button::setTitleColor(Color color, unsigned state) {
    titleColors_[state] = color;
}

void Button::store(std::map<unsigned, std::shared_ptr<const Image>>& table, unsigned state,
                   std::shared_ptr<const Image> image) {
    if (image) {
        table[state] = std::move(image);
    } else {
        // With the entry gone, lookup falls back to the other candidate states; a stored null
        // would count as found and stop it.
        table.erase(state);
    }
}

void Button::drawContent(cairo_t* context) const {
    const Rect area = bounds();
    if (const auto background = lookup(backgrounds_, state()))
        drawStretchableImage(context, *background, area);
    const auto image = currentImage();
    const Size imageSize = image ? pointSize(*image) : Size{};
    const std::string title = currentTitle();
    // The title gets the width the image leaves, at least 1 so it stays positive beside an image
    // as wide as the button.
    const TextBlock block{title,
                          titleFont_,
                          {std::max(area.width() - imageSize.width, 1.0), 0},
                          LineBreakMode::TailTruncation,
                          1};
    const Size titleSize = title.empty() ? Size{} : TextMeasurer::shared().measure(block).size;
    // Image and title are centred as one run: in a width of 100, an image of 20 and a title of 40
    // start at 20 and 40.
    const double left = area.minX() + (area.width() - imageSize.width - titleSize.width) / 2;
    if (image)
        drawImage(context, *image,
                  Rect::make(left, area.midY() - imageSize.height / 2, imageSize.width, imageSize.height));
    if (!title.empty())
        drawText(context, block, TextAlignment::Left,
                 {left + imageSize.width, area.midY() - titleSize.height / 2}, currentTitleColor());
}

}  // namespace platform
