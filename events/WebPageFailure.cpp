#include "events/WebPageFailure.h"

#include "platform/services/web/WebView.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "ui/ZelHudView.h"

void reportWebPageFailure(platform::ActivityIndicatorView& spinner, const std::string& error) {
    if (error == platform::WebView::kCancelledError) return;
    spinner.stopAnimating();
    ZelHudView::showWithStatus("网络连接失败");
}
