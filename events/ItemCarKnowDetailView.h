#pragma once
#include "platform/services/web/WebViewDelegate.h"
#include "ui/CommonView.h"
#include "ui/SendingGuard.h"

#include <memory>
#include <string>

namespace platform {
class ActivityIndicatorView;
struct HttpResponse;
class WebView;
}  // namespace platform

// The violation-query site's answer for one plate, titled with the plate: the site's page as it
// comes, or its error page; no answer at all says "网络连接失败".
class ItemCarKnowDetailView : public CommonView, private platform::WebViewDelegate {
public:
    static constexpr const char* kClassName = "ItemCarKnowDetailView";

    // Sends the query at once; the page shows when the answer comes. `answered` runs when it comes,
    // whether or not the page is still there.
    static std::shared_ptr<ItemCarKnowDetailView> initViewWithCarNum(const std::string& carNum,
                                                                     SendingGuard::End answered = {});

    std::shared_ptr<platform::WebView> webV;
    std::shared_ptr<platform::ActivityIndicatorView> actV;

private:
    void startQuery(const std::string& carNum, SendingGuard::End answered);
    void showAnswer(const platform::HttpResponse& response);
    void webViewDidFailLoadWithError(platform::WebView&, const std::string& error) override;
};
