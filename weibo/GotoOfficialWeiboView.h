#pragma once

// Told by the login view once a login has been confirmed: show what needed it.
class GotoOfficialWeiboView {
public:
    virtual ~GotoOfficialWeiboView() = default;
    virtual void gotoOfficialWeiboView() = 0;
};
