#pragma once
#include "platform/net/HttpTransport.h"

#include <string>

namespace platform {

class WebView;

// What a web view tells the screen that shows it, all on the main thread. Every message has a default
// that does nothing (or lets the load go on).
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;

    // Asked before every load, link and redirect; false stops it there (a login page's return address).
    virtual bool webViewShouldStartLoadWithRequest(WebView&, const HttpRequest&) { return true; }
    virtual void webViewDidStartLoad(WebView&) {}
    // The page and its pictures are in.
    virtual void webViewDidFinishLoad(WebView&) {}
    // No page came (no answer, an address it cannot load, too many redirects, a newer load took over).
    virtual void webViewDidFailLoadWithError(WebView&, const std::string& /*error*/) {}

protected:
    WebViewDelegate() = default;
};

}  // namespace platform
