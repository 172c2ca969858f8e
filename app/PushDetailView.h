#pragma once
#include "platform/services/web/WebViewDelegate.h"
#include "ui/CommonView.h"

#include <memory>
#include <string>

namespace platform {
class ActivityIndicatorView;
class WebView;
}  // namespace platform

// The page a push message points to ("详情").
class PushDetailView : public CommonView, private platform::WebViewDelegate {
public:
    static constexpr const char* kClassName = "PushDetailView";

    // Loads the address as it came; the spinner turns until the page is in or has failed.
    static std::shared_ptr<PushDetailView> initViewWithUrl(const std::string& url);
    ~PushDetailView() override;

    std::shared_ptr<platform::WebView> webV;
    std::shared_ptr<platform::ActivityIndicatorView> actV;

private:
    void webViewDidFinishLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const std::string& error) override;
};
