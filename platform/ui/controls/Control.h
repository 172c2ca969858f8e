#pragma once
#include "platform/ui/view/View.h"

#include <functional>
#include <vector>

namespace platform {

// The events a control reports, with the phone's bit values so they combine in one mask.
enum ControlEvent : unsigned {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventTouchUpOutside = 1u << 7,
    ControlEventTouchCancel = 1u << 8,
    ControlEventValueChanged = 1u << 12,
    ControlEventAllEvents = 0xFFFFFFFFu,
};

// The phone's control states; a control is in several at once (selected and highlighted, say).
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1u << 0,
    ControlStateDisabled = 1u << 1,
    ControlStateSelected = 1u << 2,
};

// A view that turns touches into events and sends them to the actions registered for them. A control
// follows one finger: highlighted while it is down and inside, touch-up-inside when it lifts inside.
class Control : public View {
public:
    using Action = std::function<void(Control&)>;

    using View::View;

    // The target only names the action, so a caller can remove what it added; it may be null.
    void addTarget(const void* target, unsigned events, Action action);
    void removeTarget(const void* target, unsigned events = ControlEventAllEvents);
    // Runs every action registered for any of the events, in the order they were added.
    void sendActionsForControlEvents(unsigned events);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);  // a disabled control lets its touches go on to its superview
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    unsigned state() const;  // ControlState bits
    bool isTracking() const { return trackedTouch_ != nullptr; }

    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;

protected:
    // After enabled, selected or highlighted changed: a subclass shows the new state here.
    virtual void stateDidChange() {}

private:
    struct Registration {
        const void* target;
        unsigned events;
        Action action;
    };

    const Touch* trackedTouchIn(const TouchSet& touches) const;
    bool isInsideForTracking(const Touch& touch) const;
    void finishTracking(unsigned event);

    std::vector<Registration> registrations_;
    const Touch* trackedTouch_ = nullptr;  // owned by the dispatcher while it is down
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace platform
