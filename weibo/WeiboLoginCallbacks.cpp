/*
 * Turns login events into alerts; for login and logout a virtual call first asks the subclass
 * which tag, delegate and keep-alive object go with the alert.
 */
#include "weibo/WeiboLoginCallbacks.h"

#include "platform/core/Log.h"
#include "platform/services/weibo/WeiboApiClient.h"
#include "weibo/WeiboAlert.h"

void WeiboLoginCallbacks::engineAlreadyLoggedIn(platform::WeiboApiClient& client) {
    // Without user exclusivity an existing login is no obstacle, and nothing is shown.
    if (client.isUserExclusive()) WeiboAlert::show("请先登出！");
}

void WeiboLoginCallbacks::engineDidLogIn(platform::WeiboApiClient&) {
    const AlertAnswer answer = loggedInAnswer();
    WeiboAlert::show("登录成功！", answer.tag, answer.delegate, answer.keepAlive);
}

void WeiboLoginCallbacks::engineDidFailToLogIn(platform::WeiboApiClient&, const std::string& error) {
    // The error text goes to the log alone; the user gets a fixed message.
    platform::logMessage("weibo login failed: " + error, platform::LogLevel::Warning);
    WeiboAlert::show("登录失败！");
}

void WeiboLoginCallbacks::engineDidLogOut(platform::WeiboApiClient&) {
    const AlertAnswer answer = loggedOutAnswer();
    WeiboAlert::show("登出成功！", answer.tag, answer.delegate, answer.keepAlive);
}

void WeiboLoginCallbacks::engineAuthorizeExpired(platform::WeiboApiClient&) {
    WeiboAlert::show("请重新登录！");
}
