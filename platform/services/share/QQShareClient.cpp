/*
 * Records each share, leaves SharingApps a function that builds its returning URL, and turns the
 * URL that comes back into one onResp call. The prefix is built at sending time and captured by
 * value, so a later change of app id leaves waiting answers as they were.
 */
#include "platform/services/share/QQShareClient.h"

#include "platform/services/share/SharingApps.h"

namespace platform {

namespace {

constexpr const char* kQQUserCancelled = "-4";

}  // namespace

QQShareClient& QQShareClient::shared() {
    static QQShareClient client;
    return client;
}

std::string QQShareClient::returningPrefix() const {
    return "tencent" + appId_ + "://response_from_qq";
}

int QQShareClient::sendReq(QQShareRequest request) {
    if (!installed_) return kNotInstalled;
    sent_.push_back(std::move(request));
    SharingApps::shared().expectAnswer([prefix = returningPrefix()](bool ok) {
        return prefix + "?" + SharingApps::queryText({{"result", ok ? "0" : kQQUserCancelled}});
    });
    return kSent;
}

bool QQShareClient::handleOpenURL(const std::string& url, QQShareDelegate* delegate) {
    // Login answers also start with "tencent", so the second test keeps them from being taken for
    // share answers.
    if (!url.starts_with("tencent") || url.find("response_from_qq") == std::string::npos) return false;
    const auto query = SharingApps::queryOf(url);
    const auto result = query.find("result");
    // An answer without its result is no success.
    if (delegate) delegate->onResp({result == query.end() ? std::string(kQQUserCancelled) : result->second});
    return true;
}

void QQShareClient::reset() {
    *this = QQShareClient();
}

}  // namespace platform
