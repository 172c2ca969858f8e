#pragma once
#include "platform/ui/controls/Control.h"
#include "platform/ui/draw/StretchableImage.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/view/Color.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Image;

// A button of the phone's custom kind: no chrome of its own, just an image, a background image and a
// title, each set per control state. A state without its own value shows the normal state's.
class Button : public Control {
public:
    using Control::Control;

    void setImage(std::shared_ptr<const Image> image, unsigned state = ControlStateNormal);
    void setBackgroundImage(std::shared_ptr<const Image> image, unsigned state = ControlStateNormal);
    // A background whose caps keep their size however the button is sized.
    void setBackgroundImage(const StretchableImage& image, unsigned state = ControlStateNormal);
    void setTitle(std::string title, unsigned state = ControlStateNormal);
    void setTitleColor(Color color, unsigned state = ControlStateNormal);
    std::shared_ptr<const Image> image(unsigned state) const {
        return lookup(images_, state).value_or(nullptr);
    }
    std::shared_ptr<const Image> backgroundImage(unsigned state) const {
        const auto background = lookup(backgrounds_, state);
        return background ? background->image() : nullptr;
    }
    std::string title(unsigned state) const { return lookup(titles_, state).value_or(""); }
    // White unless set, as on the phone's custom buttons.
    Color titleColor(unsigned state) const { return lookup(titleColors_, state).value_or(Color{1, 1, 1, 1}); }

    // What the button shows now, for its present state.
    std::shared_ptr<const Image> currentImage() const { return image(state()); }
    std::shared_ptr<const Image> currentBackgroundImage() const { return backgroundImage(state()); }
    std::string currentTitle() const { return title(state()); }
    Color currentTitleColor() const { return titleColor(state()); }

    Font titleFont() const { return titleFont_; }
    void setTitleFont(Font font) { titleFont_ = font; }

    // The background image stretched over the bounds, then the image and the title side by side, centred.
    void drawContent(cairo_t* context) const override;

private:
    // The exact state first, then the state without the highlight (a pressed selected button keeps its
    // selected look), then normal.
    template <typename T>
    static std::optional<T> lookup(const std::map<unsigned, T>& table, unsigned state) {
        for (unsigned candidate :
             {state, state & ~unsigned(ControlStateHighlighted), unsigned(ControlStateNormal)}) {
            if (const auto found = table.find(candidate); found != table.end()) return found->second;
        }
        return std::nullopt;
    }
    // A null image takes the state's own image away.
    static void store(std::map<unsigned, std::shared_ptr<const Image>>& table, unsigned state,
                      std::shared_ptr<const Image> image);

    std::map<unsigned, std::shared_ptr<const Image>> images_;
    std::map<unsigned, StretchableImage> backgrounds_;  // a plain image has no caps
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color> titleColors_;
    Font titleFont_ = Font::systemFont(15);
};

}  // namespace platform
