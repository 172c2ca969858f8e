#pragma once
#include "platform/services/web/WebViewDelegate.h"
#include "ui/CommonView.h"

#include <memory>
#include <string>

namespace platform {
class ActivityIndicatorView;
class WebView;
}  // namespace platform

// One page of the vehicle-administration office's site, titled with its menu entry. The spinner turns
// while a page loads; a page that cannot load says "网络连接失败".
class ItemCarMagageView : public CommonView, private platform::WebViewDelegate {
public:
    static constexpr const char* kClassName = "ItemCarMagageView";

    static std::shared_ptr<ItemCarMagageView> initViewWithUrlString(const std::string& urlString,
                                                                    const std::string& title);
    void initUIAndEvent();
    void getData();

    std::shared_ptr<platform::WebView> webV;
    std::shared_ptr<platform::ActivityIndicatorView> actV;
    std::string attachUrlString;
    std::string myTitle;

private:
    void webViewDidStartLoad(platform::WebView&) override;
    void webViewDidFinishLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const std::string& error) override;
};
