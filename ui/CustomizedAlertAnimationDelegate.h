#pragma once

namespace platform {
class View;
}

// What a CustomizedAlertAnimation tells its owner; both messages are optional.
class CustomizedAlertAnimationDelegate {
public:
    virtual ~CustomizedAlertAnimationDelegate() = default;
    // The bounce has reached its last step: the view counts as shown and may now be dismissed.
    virtual void showCustomizedAlertAnimationIsOverWithUIView(platform::View& /*view*/) {}
    // The view has faded out and is about to leave its parent.
    virtual void dismissCustomizedAlertAnimationIsOverWithUIView(platform::View& /*view*/) {}
};
