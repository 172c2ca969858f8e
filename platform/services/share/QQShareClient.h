#pragma once
#include "platform/core/Bytes.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// A QQ share: a text, or a picture with its preview, title and description.
struct QQShareRequest {
    std::optional<std::string> text;
    Bytes imageData;
    Bytes previewImageData;
    std::string title;
    std::string description;
};

struct QQShareResponse {
    std::string result;  // "0": shared
};

class QQShareDelegate {
public:
    virtual ~QQShareDelegate() = default;
    virtual void onResp(const QQShareResponse& response) = 0;
};

// The QQ app's client for shares: sends a share to QQ and reads the URL with which QQ comes back
// ("tencent<app id>://response_from_qq?result=0"). Installed or not is a setting (not by default). The app
// id is the one the QQ login was made with. Main thread only.
class QQShareClient {
public:
    static constexpr int kSent = 0;
    static constexpr int kNotInstalled = 1;

    static QQShareClient& shared();

    bool isQQInstalled() const { return installed_; }
    void setQQInstalled(bool installed) { installed_ = installed; }
    void setAppId(std::string appId) { appId_ = std::move(appId); }
    // kSent, or why nothing was sent.
    int sendReq(QQShareRequest request);
    bool handleOpenURL(const std::string& url, QQShareDelegate* delegate);

    const std::vector<QQShareRequest>& sentRequests() const { return sent_; }
    void reset();

private:
    QQShareClient() = default;
    std::string returningPrefix() const;

    std::string appId_;
    bool installed_ = false;
    std::vector<QQShareRequest> sent_;
};

}  // namespace platform
