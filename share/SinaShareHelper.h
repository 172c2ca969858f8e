#pragma once
#include "platform/core/Json.h"
#include "platform/services/share/WeiboShareClient.h"
#include "share/StoredLoginValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}

// The app's one way to Weibo: registration, the installed check, the share of a text with a picture,
// the answer Weibo comes back with, and the Weibo login with its stored token, user id and display name.
class SinaShareHelper : public platform::WeiboShareDelegate {
public:
    static constexpr const char* kAccessTokenFile = "SinaAccessToken";
    static constexpr const char* kUseridFile = "SinaUserid";
    static constexpr const char* kScreenNameFile = "SinaScreenName";

    static SinaShareHelper& sharedEty();

    static void registerApp(const std::string& appKey);
    static bool isSinaWeiBoAppInstalled();
    static void confiSendSuccessBlock(std::function<void()> block);
    static void confiSendFailBlock(std::function<void()> block);

    // The text, with the picture (a JPEG) and the media object when given. False, and the failure
    // action run, when nothing could be sent.
    static bool sharedText(const std::string& text, const std::shared_ptr<platform::Image>& img,
                           const platform::Json& mediaObj = {});

    // Takes every URL that starts with "wb".
    static bool handleWithOpenURL(const std::string& url);

    // Login: asks the Weibo app; its answer stores the token and user id and runs the completed action,
    // or, cancelled, refused or without the Weibo app, keeps the stored login and runs the failed action.
    static void ssoAuthenticate();
    static void confiAutoGetScreenName(bool on);
    static void confissoAuthenticateCompletedBlock(std::function<void()> block);
    static void confissoAuthenticateFailBlock(std::function<void()> block);
    static void confissoGetScreenNameCompleted(std::function<void()> block);
    static void confissoGetUserInfoFail(std::function<void()> block);

    // Reads the display name of the stored login from the open API; an answer without one keeps the
    // stored name and runs the lookup's failed action.
    static void getScreenNameAction();
    static std::optional<std::string> getSceenName();
    static bool getHasBeenGetInfo();  // a user id is stored
    // A new run of the app: the actions and what was read are forgotten; the stored files stay.
    static void forgetForNewRun();

    const std::optional<std::string>& accessToken() { return accessToken_.get(); }
    void setAccessToken(std::optional<std::string> value) { accessToken_.set(std::move(value)); }
    const std::optional<std::string>& userid() { return userid_.get(); }
    void setUserid(std::optional<std::string> value) { userid_.set(std::move(value)); }
    const std::optional<std::string>& screenName() { return screenName_.get(); }
    void setScreenName(std::optional<std::string> value) { screenName_.set(std::move(value)); }

    void didReceiveWeiboResponse(const platform::WeiboResponse& response) override;

    bool autoGetScreenName = false;
    std::string myAppId;
    std::function<void()> successBlock;
    std::function<void()> failBlock;
    std::function<void()> ssoAuthenticateCompleted;
    std::function<void()> ssoAuthenticateFailed;
    std::function<void()> getScreenNameCompleted;
    std::function<void()> getUserInfoFail;

private:
    SinaShareHelper() = default;
    void loginAnswered(const platform::WeiboResponse& response);
    void screenNameAnswered(const std::optional<std::string>& body);

    StoredLoginValue accessToken_{kAccessTokenFile};
    StoredLoginValue userid_{kUseridFile};
    StoredLoginValue screenName_{kScreenNameFile};
};
