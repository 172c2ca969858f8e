#pragma once
#include "platform/core/Bytes.h"
#include "platform/core/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class WeiboRequestKind { SendMessage, Authorize };

// A Weibo share (a text with an optional picture and media object) or a login (authorize) request.
struct WeiboRequest {
    WeiboRequestKind kind = WeiboRequestKind::SendMessage;
    std::string text;
    std::optional<Bytes> imageData;
    Json mediaObject;  // absent when none
    std::string redirectURI;
    std::string scope;
};

struct WeiboResponse {
    WeiboRequestKind kind = WeiboRequestKind::SendMessage;
    int statusCode = 0;  // 0: done
    std::optional<std::string> userID;
    std::optional<std::string> accessToken;
};

class WeiboShareDelegate {
public:
    virtual ~WeiboShareDelegate() = default;
    virtual void didReceiveWeiboRequest() {}
    virtual void didReceiveWeiboResponse(const WeiboResponse& response) = 0;
};

// The Weibo app's client for shares and logins: registered with the app key, it sends requests to the
// Weibo app and reads the URL with which it comes back ("wb<app key>://response?..."); an authorize answer
// carries the user id and access token. Installed or not is a setting (not by default). Main thread only.
class WeiboShareClient {
public:
    static WeiboShareClient& shared();

    bool registerApp(std::string appKey);
    // While on, every request sent and every answer read is written to the log; off by default.
    void enableDebugMode(bool on) { debugMode_ = on; }
    bool isDebugMode() const { return debugMode_; }
    bool isWeiboAppInstalled() const { return installed_; }
    void setWeiboAppInstalled(bool installed) { installed_ = installed; }
    // False, and nothing sent, before registration or without the app.
    bool sendRequest(WeiboRequest request);
    bool handleOpenURL(const std::string& url, WeiboShareDelegate* delegate);

    const std::optional<std::string>& appKey() const { return appKey_; }
    const std::vector<WeiboRequest>& sentRequests() const { return sent_; }
    void reset();

private:
    WeiboShareClient() = default;
    std::string returningPrefix() const;

    std::optional<std::string> appKey_;
    bool installed_ = false;
    bool debugMode_ = false;
    std::vector<WeiboRequest> sent_;
    unsigned logins_ = 0;
};

}  // namespace platform
