/*
 * Sends shares and logins through one path and reads both kinds of answer in one place. The kind
 * travels in the returning URL's query, which is how handleOpenURL tells a login from a share
 * without looking at the recorded requests. An app key must be registered before sending or
 * reading, because it forms the URL prefix that both sides use.
 */
#include "platform/services/share/WeiboShareClient.h"

#include "platform/core/Hash.h"
#include "platform/core/Log.h"
#include "platform/services/share/SharingApps.h"

namespace platform {

namespace {

constexpr int kWeiboUserCancelled = -1;
constexpr const char* kSampleUserID = "2803301701";  // the account the Weibo app is logged in with here

}  // namespace

WeiboShareClient& WeiboShareClient::shared() {
    static WeiboShareClient client;
    return client;
}

bool WeiboShareClient::registerApp(std::string appKey) {
    if (appKey.empty()) return false;
    appKey_ = std::move(appKey);
    return true;
}

std::string WeiboShareClient::returningPrefix() const {
    return "wb" + appKey_.value_or("") + "://response";
}

bool WeiboShareClient::sendRequest(WeiboRequest request) {
    if (!appKey_ || !installed_) return false;
    // Read before the request is moved into sent_, as the log line and the answer still need it.
    const bool isLogin = request.kind == WeiboRequestKind::Authorize;
    if (debugMode_)
        logMessage(std::string("weibo: sending ") + (isLogin ? "an authorize" : "a share") + " request");
    sent_.push_back(std::move(request));
    // Each login gets a token of its own, so a test can tell two logins apart.
    const std::string token = sha1Hex(*appKey_ + "/" + std::to_string(++logins_)).substr(0, 32);
    // Runs after sendRequest has returned, so everything it needs is captured by value.
    SharingApps::shared().expectAnswer([prefix = returningPrefix(), isLogin, token](bool ok) {
        std::vector<std::pair<std::string, std::string>> query{
            {"kind", isLogin ? "authorize" : "send"},
            {"statusCode", std::to_string(ok ? 0 : kWeiboUserCancelled)}};
        // Only a successful login carries a user id and token; for a share or a cancelled login
        // those response fields stay unset.
        if (ok && isLogin) {
            query.emplace_back("uid", kSampleUserID);
            query.emplace_back("access_token", token);
        }
        return prefix + "?" + SharingApps::queryText(query);
    });
    return true;
}

bool WeiboShareClient::handleOpenURL(const std::string& url, WeiboShareDelegate* delegate) {
    if (!appKey_ || !url.starts_with(returningPrefix())) return false;
    // The query carries the login's token, which stays out of the log.
    if (debugMode_) logMessage("weibo: answer " + url.substr(0, url.find('?')));
    const auto query = SharingApps::queryOf(url);
    WeiboResponse response;
    const auto kind = query.find("kind");
    // Only "authorize" makes it a login; a missing or unknown kind is read as a share.
    response.kind = kind != query.end() && kind->second == "authorize" ? WeiboRequestKind::Authorize
                                                                       : WeiboRequestKind::SendMessage;
    // A missing or unreadable code counts as cancelled, not as done.
    response.statusCode = SharingApps::numberOr(query, "statusCode", kWeiboUserCancelled);
    if (const auto uid = query.find("uid"); uid != query.end()) response.userID = uid->second;
    if (const auto token = query.find("access_token"); token != query.end())
        response.accessToken = token->second;
    if (delegate) delegate->didReceiveWeiboResponse(response);
    return true;
}

void WeiboShareClient::reset() {
    *this = WeiboShareClient();
}

}  // namespace platform
