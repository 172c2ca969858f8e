#pragma once

// Told by the timeline once the user has logged out: show the login view again.
class GotoAuthorizeView {
public:
    virtual ~GotoAuthorizeView() = default;
    virtual void gotoAuthorizeView() = 0;
};
