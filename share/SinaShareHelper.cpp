/*
 * Funnels Weibo shares, the Weibo login and the display name lookup through one shared helper,
 * which is also the delegate for the app's answers. Share and login answers arrive in the same
 * callback and are told apart by their kind. A good login stores the user id and token, which the
 * lookup then needs for its web request. Each outcome is reported through an optional action, and
 * new values are stored before the success action runs.
 */
#include "share/SinaShareHelper.h"

#include "platform/core/PercentEscape.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/weibo/WeiboApiClient.h"
#include "platform/ui/draw/Image.h"
#include "share/ShareAction.h"

using platform::WeiboRequest;
using platform::WeiboRequestKind;
using platform::WeiboShareClient;

namespace {

constexpr double kJpegQuality = 0.5;
constexpr const char* kLoginScope = "all";

// Where the Weibo app sends a finished login: the open API's own page for apps without a site.
std::string redirectURI() {
    return platform::WeiboApiClient::server() + "oauth2/default.html";
}

// Each value is escaped on its own, so an "&" or "=" inside a token cannot split the query.
std::string screenNameAddress(const std::string& appKey, const std::string& token, const std::string& uid) {
    return platform::WeiboApiClient::apiBase() +
           "users/show.json?source=" + platform::escapeUrlComponent(appKey) +
           "&access_token=" + platform::escapeUrlComponent(token) +
           "&uid=" + platform::escapeUrlComponent(uid);
}

}  // namespace

SinaShareHelper& SinaShareHelper::sharedEty() {
    static SinaShareHelper helper;
    return helper;
}

void SinaShareHelper::registerApp(const std::string& appKey) {
    // The key is kept here as well because the name lookup puts it in its address.
    sharedEty().myAppId = appKey;
    WeiboShareClient::shared().registerApp(appKey);
}

bool SinaShareHelper::isSinaWeiBoAppInstalled() {
    return WeiboShareClient::shared().isWeiboAppInstalled();
}

void SinaShareHelper::confiSendSuccessBlock(std::function<void()> block) {
    sharedEty().successBlock = std::move(block);
}

void SinaShareHelper::confiSendFailBlock(std::function<void()> block) {
    sharedEty().failBlock = std::move(block);
}

bool SinaShareHelper::sharedText(const std::string& text, const std::shared_ptr<platform::Image>& img,
                                 const platform::Json& mediaObj) {
    WeiboRequest request;
    request.text = text;
    request.mediaObject = mediaObj;
    // A picture that gives no JPEG data leaves imageData empty, which stops the send below. With
    // no picture at all the text goes out alone or with its media object.
    if (img) request.imageData = img->jpegData(kJpegQuality);
    // A picture that cannot be encoded is not quietly dropped from the share.
    const bool sent =
        (!img || request.imageData) && WeiboShareClient::shared().sendRequest(std::move(request));
    if (!sent) runShareAction(sharedEty().failBlock);
    return sent;
}

bool SinaShareHelper::handleWithOpenURL(const std::string& url) {
    if (!url.starts_with("wb")) return false;
    // The answer comes back to this helper through didReceiveWeiboResponse.
    WeiboShareClient::shared().handleOpenURL(url, &sharedEty());
    return true;
}

// A request that was sent reports nothing yet; the result comes later as an Authorize answer and
// ends in loginAnswered.
void SinaShareHelper::ssoAuthenticate() {
    WeiboRequest request;
    request.kind = WeiboRequestKind::Authorize;
    request.redirectURI = redirectURI();
    request.scope = kLoginScope;
    // Without the Weibo app no answer will come: the login has failed already.
    if (!WeiboShareClient::shared().sendRequest(std::move(request)))
        runShareAction(sharedEty().ssoAuthenticateFailed);
}

void SinaShareHelper::confiAutoGetScreenName(bool on) {
    sharedEty().autoGetScreenName = on;
}

void SinaShareHelper::confissoAuthenticateCompletedBlock(std::function<void()> block) {
    sharedEty().ssoAuthenticateCompleted = std::move(block);
}

void SinaShareHelper::confissoAuthenticateFailBlock(std::function<void()> block) {
    sharedEty().ssoAuthenticateFailed = std::move(block);
}

void SinaShareHelper::confissoGetScreenNameCompleted(std::function<void()> block) {
    sharedEty().getScreenNameCompleted = std::move(block);
}

void SinaShareHelper::confissoGetUserInfoFail(std::function<void()> block) {
    sharedEty().getUserInfoFail = std::move(block);
}

void SinaShareHelper::getScreenNameAction() {
    SinaShareHelper& helper = sharedEty();
    const auto token = helper.accessToken();
    const auto uid = helper.userid();
    // The request needs both values, so a login with only one of them fails here without using the
    // network.
    if (!token || !uid) {
        runShareAction(helper.getUserInfoFail);
        return;
    }
    // The user id is captured by value to recognise a late answer. If user A's lookup is still
    // running when B logs in, the stored id is B's, so A's answer is dropped and neither action
    // runs for it.
    platform::httpGetText(screenNameAddress(helper.myAppId, *token, *uid),
                          [uid](std::optional<std::string> body) {
                              // A newer login asks for its own name; this answer is about an old user.
                              if (sharedEty().userid() != uid) return;
                              sharedEty().screenNameAnswered(body);
                          });
}

std::optional<std::string> SinaShareHelper::getSceenName() {
    return sharedEty().screenName();
}

bool SinaShareHelper::getHasBeenGetInfo() {
    return sharedEty().userid().has_value();
}

void SinaShareHelper::forgetForNewRun() {
    // The app key is cleared with the rest, so registerApp must run again. The stored values are
    // read from their files at the next use.
    sharedEty() = SinaShareHelper();
}

void SinaShareHelper::didReceiveWeiboResponse(const platform::WeiboResponse& response) {
    if (response.kind == WeiboRequestKind::Authorize) {
        loginAnswered(response);
        return;
    }
    // For a share, status 0 is the only success; every other code runs the failure action.
    runShareAction(response.statusCode == 0 ? successBlock : failBlock);
}

void SinaShareHelper::loginAnswered(const platform::WeiboResponse& response) {
    // A cancelled or refused login carries no user: the login stored before stays in force.
    if (response.statusCode != 0 || response.userID.value_or("").empty() ||
        response.accessToken.value_or("").empty()) {
        runShareAction(ssoAuthenticateFailed);
        return;
    }
    // Reached only with status 0 and both values present and not empty, so a half-filled answer
    // never replaces a stored login.
    setUserid(response.userID);
    setAccessToken(response.accessToken);
    runShareAction(ssoAuthenticateCompleted);
    // The lookup starts after the completed action, so a change that action makes to the stored
    // login or to this switch takes effect here.
    if (autoGetScreenName) getScreenNameAction();
}

void SinaShareHelper::screenNameAnswered(const std::optional<std::string>& body) {
    // No body, a body that is not JSON and an answer without a screen_name text all leave name
    // null and share the failure path below.
    const auto answer = body ? platform::Json::parse(*body) : std::nullopt;
    const std::string* name = answer ? (*answer)["screen_name"].asString() : nullptr;
    if (!name) {
        runShareAction(getUserInfoFail);
        return;
    }
    // Stored before the action runs, so getSceenName returns the new name inside it.
    setScreenName(*name);
    runShareAction(getScreenNameCompleted);
}
