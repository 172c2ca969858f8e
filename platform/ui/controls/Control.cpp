/*
 * Follows one touch from down to lift or cancel and turns it into control events for the
 * registered actions. Touch handlers update the tracked touch and the highlight first, then send
 * the event, so an action sees the control's new state. Changes to the enabled, selected or
 * highlighted flag are reported through stateDidChange.
 */
#include "platform/ui/controls/Control.h"

#include <algorithm>

namespace platform {

namespace {

// A finger is broader than the control it aims at, so it still counts as inside a little way out.
constexpr double kTouchSlop = 70;

}  // namespace

void Control::addTarget(const void* target, unsigned events, Action action) {
    // An empty std::function would throw when called, and a registration without events could
    // never match.
    if (events == 0 || !action) return;
    registrations_.push_back({target, events, std::move(action)});
}

void Control::removeTarget(const void* target, unsigned events) {
    for (auto& registration : registrations_) {
        // Only the given bits go: a registration for touch-down and touch-up-inside stays for
        // touch-down when the other is removed. A null target matches the actions added with null.
        if (registration.target == target) registration.events &= ~events;
    }
    std::erase_if(registrations_, [](const Registration& r) { return r.events == 0; });
}

void Control::sendActionsForControlEvents(unsigned events) {
    const auto self = weak_from_this().lock();  // an action may remove the control from its window
    // Because of the copy, an action removed during the send still runs this time, and one added
    // waits for the next.
    const auto registrations = registrations_;  // and may add or remove actions
    for (const auto& registration : registrations) {
        if (registration.events & events) registration.action(*this);
    }
}

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) {
        trackedTouch_ = nullptr;
        // Cleared directly, not through setHighlighted, so stateDidChange runs once for the whole
        // change. The dropped touch sends no event.
        highlighted_ = false;
    }
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    stateDidChange();
}

unsigned Control::state() const {
    return (highlighted_ ? ControlStateHighlighted : 0u) | (enabled_ ? 0u : ControlStateDisabled) |
           (selected_ ? ControlStateSelected : 0u);
}

void Control::touchesBegan(const TouchSet& touches) {
    if (!enabled_) return View::touchesBegan(touches);
    // Further fingers are ignored until the tracked one ends.
    if (isTracking() || touches.empty()) return;
    trackedTouch_ = touches.front();
    setHighlighted(true);
    sendActionsForControlEvents(ControlEventTouchDown);
}

void Control::touchesMoved(const TouchSet& touches) {
    if (!enabled_) return View::touchesMoved(touches);
    if (const Touch* touch = trackedTouchIn(touches)) setHighlighted(isInsideForTracking(*touch));
}

void Control::touchesEnded(const TouchSet& touches) {
    if (!enabled_) return View::touchesEnded(touches);
    if (const Touch* touch = trackedTouchIn(touches))
        finishTracking(isInsideForTracking(*touch) ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

void Control::touchesCancelled(const TouchSet& touches) {
    if (!enabled_) return View::touchesCancelled(touches);
    if (trackedTouchIn(touches)) finishTracking(ControlEventTouchCancel);
}

const Touch* Control::trackedTouchIn(const TouchSet& touches) const {
    const auto found = std::find(touches.begin(), touches.end(), trackedTouch_);
    // The null check matters when nothing is tracked, as there is then no touch to match.
    return trackedTouch_ && found != touches.end() ? *found : nullptr;
}

bool Control::isInsideForTracking(const Touch& touch) const {
    // A control 100 by 40 keeps the finger from -70 to 170 across and from -70 to 110 down.
    return bounds().insetBy(-kTouchSlop, -kTouchSlop).containsPoint(touch.locationInView(this));
}

void Control::finishTracking(unsigned event) {
    // Tracking ends before the actions run, so an action finds the control at rest and may disable
    // it or send further events.
    trackedTouch_ = nullptr;
    setHighlighted(false);
    sendActionsForControlEvents(event);
}

}  // namespace platform
