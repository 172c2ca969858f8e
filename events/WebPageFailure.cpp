/*
 * Turns the outcome of a page load into a stopped spinner and, where there is something to tell, a
 * short HUD text.
 */
#include "events/WebPageFailure.h"

#include "platform/services/web/WebView.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "ui/ZelHudView.h"

namespace {

constexpr const char* kRefusedText = "获取失败";
constexpr const char* kNotShownText = "页面无法显示";

}  // namespace

void reportWebPageFailure(platform::ActivityIndicatorView& spinner, const std::string& error) {
    // Leaves before the spinner stops, because the newer load still needs it turning.
    if (error == platform::WebView::kCancelledError) return;
    spinner.stopAnimating();
    ZelHudView::showWithStatus(error == platform::WebView::kNotShownError ? kNotShownText : "网络连接失败");
}

void reportWebPageNotShown(platform::ActivityIndicatorView& spinner, const std::string& error) {
    // Stops for a cancelled load too, unlike reportWebPageFailure.
    spinner.stopAnimating();
    if (error == platform::WebView::kNotShownError) ZelHudView::showWithStatus(kNotShownText);
}

void reportWebPageLoaded(platform::ActivityIndicatorView& spinner, const platform::WebView& page) {
    spinner.stopAnimating();
    // An error status still arrives as a finished load: 404 shows the text, 399 does not.
    if (page.statusCode() >= 400) ZelHudView::showWithStatus(kRefusedText);
}

void reportWebPageWithoutAddress(platform::ActivityIndicatorView& spinner) {
    spinner.stopAnimating();
    ZelHudView::showWithStatus(kRefusedText);
}
