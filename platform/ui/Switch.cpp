/*
 * An on/off control of fixed size that takes only the origin of a given frame and flips on a
 * touch-up inside.
 */
#include "platform/ui/Switch.h"

namespace platform {

Switch::Switch(Rect frame) : Control(Rect{frame.origin, kSize}) {
    addTarget(this, ControlEventTouchUpInside, [](Control& control) {
        auto& toggle = static_cast<Switch&>(control);
        // setOn sends no event, so the tap sends it after the flip, when targets read the new
        // value.
        toggle.setOn(!toggle.isOn());
        toggle.sendActionsForControlEvents(ControlEventValueChanged);
    });
}

void Switch::setOn(bool on, bool /*animated*/) {
    on_ = on;
}

Rect Switch::thumbRect() const {
    const Rect area = bounds();
    const double side = area.height();
    return Rect::make(on_ ? area.maxX() - side : area.minX(), area.minY(), side, side);
}

void Switch::setFrame(Rect frame) {
    View::setFrame({frame.origin, kSize});
}

}  // namespace platform
