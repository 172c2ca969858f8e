#pragma once

class EtyEvent;

// What the rolling ticker tells its host. The message is optional.
class EventRollControlDelegate {
public:
    virtual ~EventRollControlDelegate() = default;
    // The event whose message was on screen when the user tapped the ticker.
    virtual void eventRollControlSelectedEvent(const EtyEvent& /*event*/) {}

protected:
    EventRollControlDelegate() = default;
};
