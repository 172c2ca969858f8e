#pragma once
#include "platform/ui/controls/Control.h"
#include "platform/ui/view/Color.h"

namespace platform {

// An on/off switch of the phone's fixed size; a tap flips it and sends value-changed.
class Switch : public Control {
public:
    static constexpr Size kSize{51, 31};

    explicit Switch(Rect frame = {});  // only the origin is used

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);  // sends nothing; the thumb moves at once

    Color onTintColor() const { return onTintColor_; }
    void setOnTintColor(Color color) { onTintColor_ = color; }

    // The round thumb, at the right end when on and the left end when off.
    Rect thumbRect() const;
    void setFrame(Rect frame) override;  // keeps the switch's own size
    Size sizeThatFits(Size) const override { return kSize; }
    // A rounded track, tinted when on and outlined when off, under a white round thumb.
    void drawContent(cairo_t* context) const override;

private:
    bool on_ = false;
    Color onTintColor_ = Color::fromRGBA255(76, 217, 100);
};

}  // namespace platform
