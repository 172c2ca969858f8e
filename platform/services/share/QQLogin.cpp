/*
 * Carries a login from request to stored credentials. authorize leaves SharingApps a function that
 * builds the returning URL; once an answer is given, the URL comes in through handleOpenURL, which
 * passes it to the newest login object, and answer reads the open id, token and expiry from it and
 * tells the delegate. The newest-object pointer and the nickname are shared by all login objects.
 * getUserInfo needs an open id and a token to be held already.
 */
#include "platform/services/share/QQLogin.h"

#include "platform/core/Hash.h"
#include "platform/core/RunLoop.h"
#include "platform/services/share/QQShareClient.h"
#include "platform/services/share/SharingApps.h"

#include <memory>

namespace platform {

namespace {

constexpr int kNoLogin = 100030;
constexpr double kTokenLifetime = 90 * 24 * 3600;

// A plain pointer that owns nothing; null when no login has been made or the newest one was
// destroyed.
QQLogin*& newest() {
    static QQLogin* login = nullptr;
    return login;
}

std::optional<std::string>& userNickname() {
    static std::optional<std::string> nickname = "敦梅车友";
    return nickname;
}

std::string loginPrefix(const std::string& appId) {
    return "tencent" + appId + "://qzapp/login";
}

}  // namespace

QQLogin::QQLogin(std::string appId, QQLoginDelegate* delegate)
    : appId_(std::move(appId)), delegate_(delegate) {
    // The serial tells two logins apart even when the second is created at the address of a
    // destroyed first one.
    static unsigned made = 0;
    serial_ = ++made;
    newest() = this;
    QQShareClient::shared().setAppId(appId_);  // QQ knows the app by the id its login was made with
}

QQLogin::~QQLogin() {
    // Destroying an older login must not unseat the newer one, and an older one does not take over
    // when the newest goes.
    if (newest() == this) newest() = nullptr;
}

void QQLogin::setUserNickname(std::optional<std::string> nickname) {
    userNickname() = std::move(nickname);
}

bool QQLogin::authorize(std::vector<std::string> permissions, bool) {
    if (!QQShareClient::shared().isQQInstalled()) return false;
    permissions_ = std::move(permissions);
    const std::string openId = sha1Hex("qq-user/" + appId_).substr(0, 32);
    SharingApps::shared().expectAnswer([prefix = loginPrefix(appId_), openId](bool ok) {
        if (!ok) return prefix + "?" + SharingApps::queryText({{"error", "cancelled"}});
        return prefix + "?" +
               SharingApps::queryText({{"openid", openId},
                                       {"access_token", sha1Hex("qq-token/" + openId).substr(0, 32)},
                                       {"expires_in", std::to_string(int(kTokenLifetime))}});
    });
    return true;
}

bool QQLogin::handleOpenURL(const std::string& url) {
    QQLogin* login = newest();
    if (!login || !url.starts_with(loginPrefix(login->appId_))) return false;
    login->answer(url);
    return true;
}

void QQLogin::answer(const std::string& url) {
    const auto query = SharingApps::queryOf(url);
    const auto openId = query.find("openid");
    const auto token = query.find("access_token");
    // Both values are needed; without them the stored login stays as it was.
    if (openId == query.end() || token == query.end()) {
        if (delegate_) delegate_->tencentDidNotLogin(query.contains("error"));
        return;
    }
    openId_ = openId->second;
    accessToken_ = token->second;
    // A missing or unreadable lifetime counts as 0 seconds, so the login expires at once.
    expirationDate_ =
        RunLoop::main().currentDate().addingSeconds(SharingApps::numberOr(query, "expires_in", 0));
    if (delegate_) delegate_->tencentDidLogin();
}

bool QQLogin::getUserInfo() {
    if (!openId_ || !accessToken_) return false;
    // Only the newest login object still has its delegate when the answer comes; an older one may be gone.
    RunLoop::main().post([this, serial = serial_] {
        // The order matters: the captured serial is compared before delegate_ is read through
        // this, which may be destroyed by then.
        if (!newest() || newest()->serial_ != serial || !delegate_) return;
        QQApiResponse response;
        if (const auto& nickname = userNickname()) {
            response.jsonResponse = Json::object({{"ret", 0}, {"nickname", *nickname}});
        } else {
            response.retCode = kNoLogin;
            response.jsonResponse = Json::object({{"ret", kNoLogin}, {"msg", "用户未登录"}});
        }
        delegate_->getUserInfoResponse(response);
    });
    return true;
}

}  // namespace platform
