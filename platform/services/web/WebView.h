#pragma once
#include "platform/net/HttpTransport.h"
#include "platform/ui/scroll/ScrollView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class RemotePage;
class TapGestureRecognizer;
class WebContentView;
class WebViewDelegate;

// Shows web pages: fetched through the app's HTTP transport (GET or a POST form; redirects followed one
// by one, each shown to the delegate; cookies shared with the app's other clients), from a file of the
// bundle, or given as HTML text with an optional base address. The page is laid out at the view's width
// and scrolls; a tap on a link loads it; "tel:" addresses place a call instead. The page is read, laid
// out and drawn in a process of its own (RemotePage), bounded by the system, and what it sends back is
// shown: the main thread never waits on a page. Main thread only.
class WebView : public ScrollView {
public:
    static constexpr int kMaxRedirects = 10;
    // The error a load fails with when a newer load takes its place.
    static constexpr const char* kCancelledError = "cancelled";
    static constexpr const char* kNotShownError = "the page cannot be shown";

    explicit WebView(Rect frame = {});
    ~WebView() override;

    void loadRequest(HttpRequest request);
    void loadURL(const std::string& url);
    void loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL = std::nullopt);

    bool isLoading() const { return loading_.has_value(); }
    bool canGoBack() const { return history_.size() > 1; }
    void goBack();

    // The address of the page shown (after its redirects); empty for HTML text without a base.
    std::string currentURL() const;
    std::string title() const;
    // The HTTP status the page shown came with (an error page keeps its 4xx or 5xx); 0 for a page
    // that was not fetched over HTTP.
    long statusCode() const { return pageStatus_; }
    // Whether a page is shown, and its size as laid out.
    bool hasPage() const;
    Size pageSize() const;

    // Hides the page's pictures from this address where they stand, their room kept (as a viewer showing
    // one enlarged does), or shows them again.
    void setImageHidden(const std::string& url, bool hidden);

    // Runs a script against the page shown; `completion` gets its last value as text (empty for none, an
    // error or no answer in time), on a later turn. Completions come in the order the scripts were given.
    void evaluateJavaScript(const std::string& script, std::function<void(const std::string&)> completion);

    WebViewDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }

    void layoutSubviews() override;

private:
    // What is needed to show a page again when going back.
    struct Entry {
        HttpRequest request;                      // for fetched pages
        std::shared_ptr<const std::string> html;  // for pages given as text; shared with the history
        std::string baseUrl;
    };
    struct Load {
        unsigned generation = 0;
        Entry entry;
        bool addsToHistory = true;
        int redirects = 0;
        long status = 0;  // of the answer being shown
    };

    void startLoad(Entry entry, bool addsToHistory);
    bool mayLoad(const HttpRequest& request);
    void fetch(const HttpRequest& request);
    void received(HttpResponse response);
    void followRedirect(const HttpResponse& response);
    void showPage(const std::string& html, const std::string& baseUrl);
    void pageRead(bool shown);
    void pageLost();
    void pageChanged();
    void finishIfComplete();
    void fail(const std::string& error);
    void linkTapped();
    void followLink(const std::string& link);
    void layOutPage();
    void fitContentView();
    void drawSlicesInView();
    Rect visiblePart() const;

    WebViewDelegate* delegate_ = nullptr;
    std::shared_ptr<WebContentView> content_;
    std::shared_ptr<TapGestureRecognizer> linkTap_;
    std::shared_ptr<RemotePage> page_;     // shown
    std::shared_ptr<RemotePage> reading_;  // being read, for the load under way
    std::optional<Load> loading_;
    unsigned generation_ = 0;
    std::vector<Entry> history_;
    double laidOutWidth_ = -1;
    long pageStatus_ = 0;
};

}  // namespace platform
