#pragma once
#include "platform/services/weibo/WeiboApiClientDelegate.h"
#include "platform/ui/view/View.h"
#include "ui/ImageUrlLoader.h"

#include <memory>
#include <string>

namespace platform {
class ActivityIndicatorView;
class ImageView;
class Label;
class ScrollView;
class WeiboApiClient;
}  // namespace platform

// One post in full: its text, its time, its picture or else the post it forwards with that post's
// picture.
class DetailStatusView : public platform::View, public platform::WeiboApiClientDelegate {
public:
    static constexpr const char* kClassName = "DetailStatusView";
    static constexpr const char* kLoadFailedText = "获取失败";

    static std::shared_ptr<DetailStatusView> initView();
    ~DetailStatusView() override;

    void setTheIDString(const std::string& idString);
    void refresh(bool showIndicator);
    void showStatus(const platform::Json& status);

    // A picture of (w, h) shown at most `limit` wide, keeping its proportions.
    static platform::Size fittedSize(platform::Size picture, double limit);

    std::string appKey;
    std::string appSecret;
    std::string idString;
    std::shared_ptr<platform::ActivityIndicatorView> indicatorView;
    std::shared_ptr<platform::ScrollView> scrollView;
    std::shared_ptr<platform::Label> contentTextView;
    std::shared_ptr<platform::Label> timeLabel;             // made by showStatus
    std::shared_ptr<platform::ImageView> pictureView;       // the post's own picture, once loaded
    std::shared_ptr<platform::View> forwardedBox;           // the forwarded post, once shown
    std::shared_ptr<platform::ImageView> forwardedPicture;  // its picture, once loaded

    void engineRequestDidSucceed(platform::WeiboApiClient&, const platform::WeiboApiRequest&,
                                 const platform::Json& result) override;
    void engineRequestDidFail(platform::WeiboApiClient&, const platform::WeiboApiRequest&,
                              const std::string& error) override;
    // Without a login (or with one run out) the post is not even asked for.
    void engineNotAuthorized(platform::WeiboApiClient&) override;
    void engineAuthorizeExpired(platform::WeiboApiClient&) override;

private:
    void showLoadFailure();
    void showPicture(const std::string& address, double textHeight);
    void showForwarded(const platform::Json& retweeted, double textHeight);
    void loadForwardedPicture(const std::string& address, double textHeight);
    void placeForwardedBox(double textHeight, double roomBelow);

    std::unique_ptr<platform::WeiboApiClient> engine_;
    ImageUrlLoader pictureLoader_;
};
