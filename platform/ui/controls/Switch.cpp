/*
 * A fixed-size switch that is its own target: a touch-up inside flips the state and then reports
 * it, and drawing reads that state afresh to pick the track's fill and the thumb's end.
 */
#include "platform/ui/controls/Switch.h"

#include "platform/ui/view/RoundedRect.h"

namespace platform {

Switch::Switch(Rect frame) : Control(Rect{frame.origin, kSize}) {
    addTarget(this, ControlEventTouchUpInside, [](Control& control) {
        auto& toggle = static_cast<Switch&>(control);
        // Flipped before the event goes out, so value-changed handlers read the new state.
        toggle.setOn(!toggle.isOn());
        toggle.sendActionsForControlEvents(ControlEventValueChanged);
    });
}

void Switch::setOn(bool on, bool /*animated*/) {
    on_ = on;
}

void Switch::drawContent(cairo_t* context) const {
    constexpr double kOutline = 1.5;
    constexpr Color kOutlineColor{0.9, 0.9, 0.9, 1};
    const Rect track = bounds();
    const double round = track.height() / 2;
    // Off, the outline is a grey track with a white one inset in it; on, the tint fills it all.
    fillRoundedRect(context, track, round, on_ ? onTintColor_ : kOutlineColor);
    if (!on_)
        fillRoundedRect(context, track.insetBy(kOutline, kOutline), round - kOutline, Color::white(1, 1));
    const Rect thumb = thumbRect();
    fillRoundedRect(context, thumb.insetBy(0.5, 0.5), thumb.height() / 2, kOutlineColor);
    fillRoundedRect(context, thumb.insetBy(kOutline, kOutline), thumb.height() / 2, Color::white(1, 1));
}

Rect Switch::thumbRect() const {
    const Rect area = bounds();
    const double side = area.height();
    // On the 51 by 31 track the thumb is 31 square, so it starts 20 from the left edge when on and
    // 0 when off.
    return Rect::make(on_ ? area.maxX() - side : area.minX(), area.minY(), side, side);
}

void Switch::setFrame(Rect frame) {
    View::setFrame({frame.origin, kSize});
}

}  // namespace platform
