#pragma once
#include "model/EtyNews.h"
#include "platform/services/web/WebViewDelegate.h"
#include "ui/CommonView.h"

#include <memory>

namespace platform {
class ActivityIndicatorView;
class WebView;
}  // namespace platform

// "详细信息": a news item's web page, with a spinner until it has loaded. A page that cannot be reached
// says "网络连接失败"; one the server refuses, or an item without a usable address, "获取失败".
class ItemEventMsgDetailView : public CommonView, private platform::WebViewDelegate {
public:
    static constexpr const char* kClassName = "ItemEventMsgDetailView";

    static std::shared_ptr<ItemEventMsgDetailView> initViewWithEty(const std::shared_ptr<EtyNews>& item);

    // Interface file.
    std::shared_ptr<platform::WebView> webV;
    std::shared_ptr<platform::ActivityIndicatorView> actV;

private:
    void load(const EtyNews& item);
    void webViewDidFinishLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const std::string& error) override;
};
