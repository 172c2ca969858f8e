#pragma once
#include "platform/core/Bytes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Image;

enum WeChatScene { WeChatSceneSession = 0, WeChatSceneTimeline = 1 };

// What a WeChat share carries: a text (text mode), or a picture with its thumbnail.
struct WeChatSendMessageRequest {
    bool bText = false;
    std::string text;
    std::shared_ptr<Image> thumbImage;
    Bytes imageData;
    int scene = WeChatSceneSession;
};

enum class WeChatResponseKind { SendMessage, Other };

struct WeChatResponse {
    WeChatResponseKind kind = WeChatResponseKind::Other;
    int errCode = 0;  // 0: shared
};

class WeChatApiDelegate {
public:
    virtual ~WeChatApiDelegate() = default;
    virtual void onResp(const WeChatResponse& response) = 0;
};

// The WeChat app's client: registered with the app id, it sends shares to WeChat and reads the URL with
// which WeChat comes back ("<app id>://platformId=wechat?type=send&errCode=0", the id starting with "wx").
// Whether WeChat is installed is a setting (not by default); a share sent while it is installed waits for
// SharingApps' answer. Main thread only.
class WeChatClient {
public:
    static WeChatClient& shared();

    bool registerApp(std::string appId);
    bool isWXAppInstalled() const { return installed_; }
    void setWXAppInstalled(bool installed) { installed_ = installed; }
    // False, and nothing sent, before registration or without the app.
    bool sendReq(WeChatSendMessageRequest request);
    // True when the URL is a WeChat answer for this app; the delegate then hears it.
    bool handleOpenURL(const std::string& url, WeChatApiDelegate* delegate);

    const std::optional<std::string>& appId() const { return appId_; }
    const std::vector<WeChatSendMessageRequest>& sentRequests() const { return sent_; }
    void reset();

private:
    WeChatClient() = default;
    std::string returningPrefix() const;

    std::optional<std::string> appId_;
    bool installed_ = false;
    std::vector<WeChatSendMessageRequest> sent_;
};

}  // namespace platform
