#include "platform/services/web/WebView.h"

#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/services/PhoneCall.h"
#include "platform/services/web/WebContentView.h"
#include "platform/services/web/WebViewDelegate.h"
#include "platform/services/web/process/RemotePage.h"
#include "platform/ui/touch/TapGestureRecognizer.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

bool isFetched(const std::string& scheme) {
    return scheme == "http" || scheme == "https";
}

// "tel:0571..." and "tel://0571..." both name the number after the slashes.
std::string telNumber(const std::string& url) {
    std::string_view rest(url);
    rest.remove_prefix(std::min(rest.size(), size_t(4)));
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    return std::string(rest);
}

// A bundle page names its file as "file:///path"; only local paths are read.
std::optional<std::filesystem::path> filePath(const std::string& url) {
    constexpr std::string_view kPrefix = "file://";
    if (url.size() <= kPrefix.size() || url.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
    std::string path = url.substr(kPrefix.size());
    if (path.front() != '/') return std::nullopt;  // "file://otherhost/..." is no file of ours
    path = path.substr(0, path.find_first_of("?#"));
    return std::filesystem::path(path);
}

std::string textOfPage(const std::string& body) {
    return isValidUtf8(body) ? body : std::string();  // a page we cannot read shows blank, as on the phone
}

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// The content view paints the white under the page (slices come drawn on it), so the view itself paints
// nothing: a frame of the page is one copy of its pixels, not a fill and a copy.
WebView::WebView(Rect frame) : ScrollView(frame) {
    content_ = std::make_shared<WebContentView>(Rect::make(0, 0, frame.size.width, frame.size.height));
    addSubview(content_);
    linkTap_ = std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) { linkTapped(); });
    // The screens add their own taps to the web view (a picture under the finger); both see every tap.
    linkTap_->setShouldRecognizeSimultaneously([](const auto&, const auto&) { return true; });
    linkTap_->setCancelsTouchesInView(false);
    content_->addGestureRecognizer(linkTap_);
    addContentOffsetObserver(this, [this](Point) { drawSlicesInView(); });
}

WebView::~WebView() = default;

void WebView::loadRequest(HttpRequest request) {
    Entry entry;
    entry.request = std::move(request);
    startLoad(std::move(entry), true);
}

void WebView::loadURL(const std::string& url) {
    HttpRequest request;
    request.url = url;
    loadRequest(std::move(request));
}

void WebView::loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL) {
    Entry entry;
    entry.html = std::make_shared<const std::string>(html);
    entry.baseUrl = baseURL.value_or("");
    startLoad(std::move(entry), true);
}

void WebView::goBack() {
    if (!canGoBack()) return;
    history_.pop_back();
    startLoad(history_.back(), false);
}

bool WebView::hasPage() const {
    return page_ != nullptr;
}

Size WebView::pageSize() const {
    return page_ ? page_->size() : Size{};
}

std::string WebView::currentURL() const {
    return page_ ? page_->baseUrl() : std::string();
}

std::string WebView::title() const {
    return page_ ? page_->title() : std::string();
}

void WebView::setImageHidden(const std::string& url, bool hidden) {
    if (page_) page_->setPictureHidden(url, hidden);
}

void WebView::evaluateJavaScript(const std::string& script,
                                 std::function<void(const std::string&)> completion) {
    if (!page_) {
        RunLoop::main().post([completion = std::move(completion)] { completion({}); });
        return;
    }
    page_->evaluate(script, contentOffset(), bounds().size, std::move(completion));
}

void WebView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (bounds().size.width != laidOutWidth_) layOutPage();
    fitContentView();
    drawSlicesInView();  // a view of another height needs other slices
}

// The page's size, and no less than the view, so the content view's white fills it.
void WebView::fitContentView() {
    const Size page = page_ ? page_->size() : Size{};
    const Rect frame = Rect::make(0, 0, std::max(page.width, bounds().size.width),
                                  std::max(page.height, bounds().size.height));
    if (content_->frame() != frame) content_->setFrame(frame);
}

void WebView::startLoad(Entry entry, bool addsToHistory) {
    if (!entry.html && !mayLoad(entry.request)) return;
    if (loading_) fail(kCancelledError);  // the newer load takes over, as a browser's would
    loading_ = Load{++generation_, entry, addsToHistory, 0, 0};
    if (delegate_) delegate_->webViewDidStartLoad(*this);
    if (!loading_ || loading_->generation != generation_) return;  // the delegate started another
    if (entry.html) {
        showPage(*entry.html, entry.baseUrl);
    } else {
        fetch(entry.request);
    }
}

// The delegate's say, then the addresses no page comes from: a call, or a scheme we cannot fetch.
bool WebView::mayLoad(const HttpRequest& request) {
    if (delegate_ && !delegate_->webViewShouldStartLoadWithRequest(*this, request)) return false;
    const std::string scheme = schemeOf(request.url);
    if (scheme == "tel") {
        PhoneCall::shared().dial(telNumber(request.url));
        return false;
    }
    return true;
}

void WebView::fetch(const HttpRequest& request) {
    const std::string scheme = schemeOf(request.url);
    if (scheme == "file") {  // a page or picture from a file is held to what an answer may hold
        const auto path = filePath(request.url);
        const auto bytes = path ? readFileOfAtMost(*path, HttpTransport::kMaxBodyLength) : std::nullopt;
        if (!bytes) return fail("cannot read " + request.url);
        return showPage(textOfPage(textOf(*bytes)), request.url);
    }
    if (!isFetched(scheme)) return fail("unsupported address " + request.url);
    HttpRequest sent = request;
    sent.followRedirects = false;
    HttpTransport::shared().send(std::move(sent),
                                 [weak = std::weak_ptr(std::static_pointer_cast<WebView>(shared_from_this())),
                                  generation = generation_](HttpResponse response) {
                                     const auto self = weak.lock();
                                     if (!self || !self->loading_ || self->loading_->generation != generation)
                                         return;
                                     self->received(std::move(response));
                                 });
}

void WebView::received(HttpResponse response) {
    if (response.isTransportFailure()) return fail(*response.transportError);
    if (isRedirect(response.status) && !response.redirectUrl.empty()) return followRedirect(response);
    // Any answer with a body is a page to show, error pages too; only no answer at all is a failure.
    loading_->status = response.status;
    showPage(textOfPage(response.body), loading_->entry.request.url);
}

void WebView::followRedirect(const HttpResponse& response) {
    if (++loading_->redirects > kMaxRedirects) return fail("too many redirects");
    HttpRequest next = loading_->entry.request;
    next.url = response.redirectUrl;
    if (response.status != 307 && response.status != 308) {  // the others go on as a GET
        next.method = HttpMethod::Get;
        next.body.reset();
    }
    const unsigned generation = loading_->generation;
    if (!mayLoad(next)) {
        // The delegate took the address (or it was a call): the load ends here without a page.
        if (loading_ && loading_->generation == generation) loading_.reset();
        return;
    }
    loading_->entry.request = next;
    fetch(next);
}

// The page is read in a process of its own; the page shown stays until the new one is laid out. What the
// process says reaches this view only while the page is the one shown or being read.
void WebView::showPage(const std::string& html, const std::string& baseUrl) {
    auto weak = std::weak_ptr(std::static_pointer_cast<WebView>(shared_from_this()));
    auto made = std::make_shared<std::weak_ptr<RemotePage>>();
    const auto owner = [weak, made]() -> std::shared_ptr<WebView> {
        const auto self = weak.lock();
        const auto page = made->lock();
        return self && page && (self->page_ == page || self->reading_ == page) ? self : nullptr;
    };
    RemotePage::Events events{
        .read =
            [owner](bool shown) {
                if (const auto self = owner()) self->pageRead(shown);
            },
        .changed =
            [owner] {
                if (const auto self = owner()) self->pageChanged();
            },
        .lost =
            [owner] {
                if (const auto self = owner()) self->pageLost();
            },
    };
    reading_ = RemotePage::read(html, baseUrl, bounds().size, std::move(events));
    *made = reading_;
    if (!reading_) fail(kNotShownError);
}

void WebView::pageRead(bool shown) {
    auto page = std::move(reading_);
    if (!shown) return fail(kNotShownError);  // the old page stays
    page_ = std::move(page);
    pageStatus_ = loading_->status;
    laidOutWidth_ = bounds().size.width;
    content_->setSlices(&page_->slices());
    content_->setPageBackground(page_->background());
    fitContentView();
    setContentSize(page_->size());
    if (loading_->addsToHistory) history_.push_back(loading_->entry);
    setContentOffset({0, 0});
    drawSlicesInView();
    content_->setNeedsDisplay();
    finishIfComplete();
}

// The shown page's process ended for a fault: what it drew goes with it. A load under way of another page
// goes on.
void WebView::pageLost() {
    content_->setSlices(nullptr);
    content_->setNeedsDisplay();
    page_.reset();
    if (!reading_) fail(kNotShownError);
}

void WebView::pageChanged() {
    if (!page_) return;
    const Size size = page_->size();
    content_->setPageBackground(page_->background());
    if (size != contentSize()) {
        fitContentView();
        setContentSize(size);
    }
    content_->setNeedsDisplay();
    finishIfComplete();
}

void WebView::finishIfComplete() {
    if (!loading_ || !page_ || reading_ || !page_->isComplete(visiblePart())) return;
    loading_.reset();
    if (delegate_) delegate_->webViewDidFinishLoad(*this);
}

void WebView::fail(const std::string& error) {
    reading_.reset();
    loading_.reset();
    if (delegate_) delegate_->webViewDidFailLoadWithError(*this, error);
}

void WebView::linkTapped() {
    if (!page_ || linkTap_->state() != GestureState::Ended) return;
    auto weak = std::weak_ptr(std::static_pointer_cast<WebView>(shared_from_this()));
    page_->linkAt(linkTap_->locationInView(content_.get()),
                  [weak, page = std::weak_ptr(page_)](const std::string& link) {
                      const auto self = weak.lock();
                      if (self && !link.empty() && self->page_ == page.lock()) self->followLink(link);
                  });
}

void WebView::followLink(const std::string& link) {
    const std::string here = currentURL().substr(0, currentURL().find('#'));
    if (link.starts_with('#') || (!here.empty() && link.starts_with(here + "#"))) return;  // same page
    if (schemeOf(link) == "javascript") return;
    loadURL(link);
}

void WebView::layOutPage() {
    laidOutWidth_ = bounds().size.width;
    if (page_) page_->layOut(bounds().size);
}

Rect WebView::visiblePart() const {
    return Rect{contentOffset(), bounds().size};
}

void WebView::drawSlicesInView() {
    if (page_) page_->drawSlicesFor(visiblePart());
}

}  // namespace platform
