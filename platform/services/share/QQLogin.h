#pragma once
#include "platform/core/Date.h"
#include "platform/core/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct QQApiResponse {
    int retCode = 0;  // 0: success
    Json jsonResponse;
};

class QQLoginDelegate {
public:
    virtual ~QQLoginDelegate() = default;
    virtual void tencentDidLogin() {}
    virtual void tencentDidNotLogin(bool /*cancelled*/) {}
    virtual void tencentDidNotNetWork() {}
    virtual void getUserInfoResponse(const QQApiResponse&) {}
};

// A QQ login: made with the app id and a delegate, it asks the QQ app to authorise the listed permissions
// and reads the URL with which QQ comes back ("tencent<app id>://qzapp/login?..."), keeping the open id
// and access token; it also fetches the user's info. The newest login object is the one returning URLs
// reach. The user's nickname is a setting of the QQ side (none: the info fetch fails). Main thread only.
class QQLogin {
public:
    QQLogin(std::string appId, QQLoginDelegate* delegate);
    ~QQLogin();
    QQLogin(const QQLogin&) = delete;
    QQLogin& operator=(const QQLogin&) = delete;

    const std::optional<std::string>& openId() const { return openId_; }
    void setOpenId(std::optional<std::string> openId) { openId_ = std::move(openId); }
    const std::optional<std::string>& accessToken() const { return accessToken_; }
    void setAccessToken(std::optional<std::string> token) { accessToken_ = std::move(token); }
    const std::optional<Date>& expirationDate() const { return expirationDate_; }
    void setExpirationDate(std::optional<Date> date) { expirationDate_ = std::move(date); }

    // False, and nothing asked, without the QQ app.
    bool authorize(std::vector<std::string> permissions, bool inSafari);
    // False without a login; else the answer comes to the delegate on a later turn of the run loop.
    bool getUserInfo();
    // True when the URL is a QQ login answer for the newest login object (which then tells its delegate).
    static bool handleOpenURL(const std::string& url);

    const std::string& appId() const { return appId_; }
    const std::vector<std::string>& permissions() const { return permissions_; }

    // The QQ side, for the host and tests.
    static void setUserNickname(std::optional<std::string> nickname);

private:
    void answer(const std::string& url);

    std::string appId_;
    unsigned serial_ = 0;
    QQLoginDelegate* delegate_;  // not owned
    std::optional<std::string> openId_;
    std::optional<std::string> accessToken_;
    std::optional<Date> expirationDate_;
    std::vector<std::string> permissions_;
};

}  // namespace platform
