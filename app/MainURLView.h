#pragma once
#include "platform/services/web/WebViewDelegate.h"
#include "ui/CommonView.h"

#include <memory>
#include <string>

namespace platform {
class ActivityIndicatorView;
class WebView;
}  // namespace platform

// A titled web page (an advert's details): the spinner turns while a page loads, and back walks the
// page's own history before it leaves the screen.
class MainURLView : public CommonView, private platform::WebViewDelegate {
public:
    static constexpr const char* kClassName = "MainURLView";

    static std::shared_ptr<MainURLView> initWithTitle(const std::string& title, const std::string& url);
    void fillData();
    void backAction() override;

    std::shared_ptr<platform::WebView> webV;
    std::shared_ptr<platform::ActivityIndicatorView> actV;
    std::string urlString;

private:
    void webViewDidStartLoad(platform::WebView&) override;
    void webViewDidFinishLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const std::string& error) override;
};
