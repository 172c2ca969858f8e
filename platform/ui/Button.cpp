/*
 * Keeps a button's images, titles and title colours in tables keyed by control state, so a setter
 * changes the entry of the given state and leaves the others alone.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::setImage(std::shared_ptr<const Image> image, unsigned state) {
    store(images_, state, std::move(image));
}

void Button::setBackgroundImage(std::shared_ptr<const Image> image, unsigned state) {
    store(backgrounds_, state, std::move(image));
}

void Button::setTitle(std::string title, unsigned state) {
    titles_[state] = std::move(title);
}

void Button::setTitleColor(Color color, unsigned state) {
    titleColors_[state] = color;
}

void Button::setTitleFont(std::string name, double size) {
    titleFontName_ = std::move(name);
    titleFontSize_ = size;
}

// A null image removes the state's entry instead of storing a null pointer.
void Button::store(std::map<unsigned, std::shared_ptr<const Image>>& table, unsigned state,
                   std::shared_ptr<const Image> image) {
    if (image) {
        table[state] = std::move(image);
    } else {
        table.erase(state);
    }
}

}  // namespace platform
