#pragma once
#include "platform/services/share/QQLogin.h"
#include "platform/services/share/QQShareClient.h"
#include "share/StoredLoginValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Image;
}

// The app's one way to QQ: the installed check, picture and text shares with the answer QQ comes back
// with, and the QQ login with its stored access token, open id and nickname.
class QQHelper : public platform::QQLoginDelegate, public platform::QQShareDelegate {
public:
    static constexpr const char* kAccessTokenFile = "QQAccessToken";
    static constexpr const char* kOpenIdFile = "QQOpenId";
    static constexpr const char* kNickNameFile = "QQNickName";
    static constexpr double kUserInfoLifetimeSeconds = 31536000;  // a year

    static QQHelper& sharedEty();

    // Makes the login object and hands it the stored login.
    static void registerApp(const std::string& appId);
    static bool isQQInstalled();
    static void confiSendSuccessBlock(std::function<void()> block);
    static void confiSendFailBlock(std::function<void()> block);

    // True when QQ took the share; otherwise the failure action runs at once.
    static bool sharedImage(const std::shared_ptr<platform::Image>& image);
    static bool sharedImage(const std::shared_ptr<platform::Image>& image, const std::string& title,
                            const std::string& description);
    static bool sharedText(const std::string& text);

    // A share answer: starts with "tencent" and holds "response_from_qq".
    static bool handleQQApiWithOpenURL(const std::string& url);
    // A login answer: takes every URL that starts with "tencent".
    static bool handleWithOpenURL(const std::string& url);

    static void qqAuthenticate();
    static void confiAutoGetScreenName(bool on);
    static void confiAuthenticateCompleted(std::function<void()> block);
    static void confiGetUserInfoFailBlock(std::function<void()> block);
    static void confiGetUserInfoSuccessBlock(std::function<void()> block);
    // Asks QQ for the user's nickname; false when there is no login to ask with.
    static bool getNameAction();

    static std::optional<std::string> getAccessToken();
    static std::optional<std::string> getOpenId();
    static std::optional<std::string> getNickName();
    static bool getHasBeenGetInfo();  // an open id is stored
    // Forgets the QQ login, in memory and in its files.
    static void clearData();

    // The permissions a login asks for.
    static const std::vector<std::string>& permissions();
    // A new run of the app: the actions and what was read are forgotten; the stored files stay.
    static void forgetForNewRun();

    void setAccessToken(std::optional<std::string> value);
    void setOpenId(std::optional<std::string> value);
    void setNickName(std::optional<std::string> value) { nickName_.set(std::move(value)); }
    platform::QQLogin* loginObject() const { return login_.get(); }

    void tencentDidLogin() override;
    void getUserInfoResponse(const platform::QQApiResponse& response) override;
    void onResp(const platform::QQShareResponse& response) override;

    bool myAutoConnect = false;
    std::function<void()> authenticateCompleted;
    std::function<void()> getUserInfoFailBlock;
    std::function<void()> getUserInfoSuccessBlock;
    std::function<void()> successBlock;
    std::function<void()> failBlock;

private:
    QQHelper() = default;
    bool send(platform::QQShareRequest request);

    std::unique_ptr<platform::QQLogin> login_;
    StoredLoginValue accessToken_{kAccessTokenFile};
    StoredLoginValue openId_{kOpenIdFile};
    StoredLoginValue nickName_{kNickNameFile};
};
