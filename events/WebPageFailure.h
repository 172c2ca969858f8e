#pragma once
#include <string>

namespace platform {
class ActivityIndicatorView;
class WebView;
}  // namespace platform

// A page that could not load stops its screen's spinner and says "网络连接失败", so the screen never
// stays blank with a spinner turning; one the web view would not show says "页面无法显示", for the network
// is not at fault; a load that a newer one replaced says nothing.
void reportWebPageFailure(platform::ActivityIndicatorView& spinner, const std::string& error);
// For a screen that says nothing of a failed load: stops the spinner, and still says "页面无法显示" for a
// page the web view would not show, which would otherwise stand blank without a word.
void reportWebPageNotShown(platform::ActivityIndicatorView& spinner, const std::string& error);
// A page that has loaded stops the spinner; one the server refused (an error status, its error page
// shown) says "获取失败", as a refused request does on every other screen.
void reportWebPageLoaded(platform::ActivityIndicatorView& spinner, const platform::WebView& page);
// An article without an address to load: nothing was asked of the network, so it reads as refused.
void reportWebPageWithoutAddress(platform::ActivityIndicatorView& spinner);
