#pragma once
#include "platform/services/web/WebViewDelegate.h"
#include "ui/CommonView.h"

#include <memory>

namespace platform {
class ActivityIndicatorView;
class WebView;
}  // namespace platform

// The user guide ("使用指南"): the page "index.html" of the application package.
class ItemHelpView : public CommonView, private platform::WebViewDelegate {
public:
    static constexpr const char* kClassName = "ItemHelpView";

    static std::shared_ptr<ItemHelpView> initView();
    ~ItemHelpView() override;
    // Loads the guide, the spinner turning until the page is in or cannot be read.
    void getData();

    std::shared_ptr<platform::WebView> webV;
    std::shared_ptr<platform::ActivityIndicatorView> actV;

private:
    void webViewDidFinishLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const std::string& error) override;
};
