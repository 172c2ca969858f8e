/*
 * Sends shares and reads their answers. A sent request is recorded and a function that builds its
 * returning URL is left with SharingApps; the URL that comes back is checked against the prefix,
 * read and told to the delegate. Both directions need a registered app id, since the prefix is
 * made from it.
 */
#include "platform/services/share/WeChatClient.h"

#include "platform/services/share/SharingApps.h"

namespace platform {

namespace {

constexpr int kWeChatUserCancelled = -2;

}  // namespace

WeChatClient& WeChatClient::shared() {
    static WeChatClient client;
    return client;
}

bool WeChatClient::registerApp(std::string appId) {
    if (appId.empty()) return false;
    appId_ = std::move(appId);
    return true;
}

std::string WeChatClient::returningPrefix() const {
    // WeChat app ids start with "wx" and are the app's URL scheme as they stand.
    const std::string id = appId_.value_or("");
    return (id.starts_with("wx") ? id : "wx" + id) + "://platformId=wechat";
}

bool WeChatClient::sendReq(WeChatSendMessageRequest request) {
    if (!appId_ || !installed_) return false;
    sent_.push_back(std::move(request));
    SharingApps::shared().expectAnswer([prefix = returningPrefix()](bool ok) {
        return prefix + "?" +
               SharingApps::queryText(
                   {{"type", "send"}, {"errCode", std::to_string(ok ? 0 : kWeChatUserCancelled)}});
    });
    return true;
}

bool WeChatClient::handleOpenURL(const std::string& url, WeChatApiDelegate* delegate) {
    if (!appId_ || !url.starts_with(returningPrefix())) return false;
    const auto query = SharingApps::queryOf(url);
    const auto type = query.find("type");
    WeChatResponse response;
    // A missing or different type becomes Other, and the delegate is still told.
    response.kind = type != query.end() && type->second == "send" ? WeChatResponseKind::SendMessage
                                                                  : WeChatResponseKind::Other;
    // An answer without its code is no success.
    response.errCode = SharingApps::numberOr(query, "errCode", kWeChatUserCancelled);
    if (delegate) delegate->onResp(response);
    return true;
}

void WeChatClient::reset() {
    *this = WeChatClient();
}

}  // namespace platform
