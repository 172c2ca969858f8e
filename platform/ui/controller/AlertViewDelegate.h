#pragma once

namespace platform {

class AlertView;

// What an alert tells its delegate; both messages are optional.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    // A button was tapped; the alert goes away right after.
    virtual void alertViewClickedButtonAtIndex(AlertView& /*alert*/, int /*buttonIndex*/) {}
    // The alert has left the screen, tapped or dismissed by code.
    virtual void alertViewDidDismissWithButtonIndex(AlertView& /*alert*/, int /*buttonIndex*/) {}
};

}  // namespace platform
