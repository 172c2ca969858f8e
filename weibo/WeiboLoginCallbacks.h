#pragma once
#include "platform/services/weibo/WeiboApiClientDelegate.h"

#include <memory>
#include <string>

namespace platform {
class AlertViewDelegate;
}

// How the Weibo views answer the login messages of their client: each outcome is told with an alert.
// A view that acts on the "登录成功！" or "登出成功！" alert names its tag and delegate.
class WeiboLoginCallbacks : public platform::WeiboApiClientDelegate {
public:
    void engineAlreadyLoggedIn(platform::WeiboApiClient& client) override;
    void engineDidLogIn(platform::WeiboApiClient&) override;
    void engineDidFailToLogIn(platform::WeiboApiClient&, const std::string& error) override;
    void engineDidLogOut(platform::WeiboApiClient&) override;
    void engineAuthorizeExpired(platform::WeiboApiClient&) override;

protected:
    struct AlertAnswer {
        int tag = 0;
        platform::AlertViewDelegate* delegate = nullptr;
        std::shared_ptr<void> keepAlive;
    };
    virtual AlertAnswer loggedInAnswer() { return {}; }
    virtual AlertAnswer loggedOutAnswer() { return {}; }
};
