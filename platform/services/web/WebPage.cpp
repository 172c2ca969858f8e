/*
 * Turns HTML into a litehtml document and answers for its size, ground colour, links, elements and
 * images. The constructor parses what admittedPage lets through, and keeps the document together
 * with the container litehtml calls back into. layOut must come before drawing and point lookups,
 * because rendering gives the elements the positions both of them read. Addresses, the title and
 * images are left to the container.
 */
#include "platform/services/web/WebPage.h"

#include "platform/services/web/PageGate.h"
#include "platform/services/web/WebPageContainer.h"
#include "platform/ui/draw/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>

namespace platform {

namespace {

// The defaults every page starts from: what a phone's browser gives the tags these pages use.
constexpr const char* kMasterStyle = R"css(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, section, article, nav, figure {
    display: block;
}
head, script, style, title, meta, link { display: none; }
body { margin: 8px; color: black; line-height: 1.4; }
p, blockquote, ul, ol, dl, pre, figure { margin: 1em 0; }
h1 { font-size: 1.6em; margin: 0.6em 0; font-weight: bold; }
h2 { font-size: 1.35em; margin: 0.7em 0; font-weight: bold; }
h3 { font-size: 1.15em; margin: 0.8em 0; font-weight: bold; }
h4, h5, h6 { font-size: 1em; margin: 1em 0; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
a:link, a { color: #1a5fb4; text-decoration: underline; }
ul, ol { padding-left: 30px; }
li { display: list-item; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
center { text-align: center; }
hr { border-top: 1px solid #c0c0c0; margin: 0.5em 0; }
pre { white-space: pre; }
br { display: block; }
img { display: inline-block; max-width: 100%; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 2px; vertical-align: inherit; }
th { text-align: center; }
input, button, select, textarea { display: inline-block; border: 1px solid #a0a0a0; padding: 2px 4px; }
button, input[type=submit] { background-color: #e8e8e8; }
)css";

// The sheet is parsed once, on the first call, and the one context then serves every page.
litehtml::context& masterContext() {
    static litehtml::context context = [] {
        litehtml::context made;
        made.load_master_stylesheet(kMasterStyle);
        return made;
    }();
    return context;
}

std::string upperCase(std::string text) {
    // toupper is undefined for negative values, which a plain char above 127 may be, hence the
    // cast.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int whole(double value) {
    return int(std::lround(value));
}

}  // namespace

struct WebPage::Impl {
    // The container has to be complete before the document is made, as litehtml calls it while
    // parsing. The text is passed as a C string, so it ends at the first nul.
    Impl(const std::string& html, std::string baseUrl, ImageFetch fetchImage)
        : container(std::move(baseUrl), std::move(fetchImage)),
          document(litehtml::document::createFromUTF8(html.c_str(), &container, &masterContext())) {}

    litehtml::element::ptr elementAt(Point point) const {
        if (!document || !document->root()) return nullptr;
        const int x = whole(point.x), y = whole(point.y);
        // The second pair is the point within the window, which litehtml uses for fixed elements;
        // passing the same numbers treats the page as not scrolled.
        return document->root()->get_element_by_point(x, y, x, y);
    }

    // The attributes map keeps the text as the page wrote it, while src and href in the result
    // hold resolved addresses: for "a.png", both forms are available to the caller.
    WebElement describe(const litehtml::element& element) const {
        WebElement described;
        // litehtml may give a null tag name, and a std::string must not be built from null.
        described.tagName = upperCase(element.get_tagName() ? element.get_tagName() : "");
        for (const char* name : {"src", "href", "id", "class", "alt", "title", "name"}) {
            if (const char* value = element.get_attr(name)) described.attributes[name] = value;
        }
        if (const char* src = element.get_attr("src")) described.src = container.resolve(src);
        if (const char* href = element.get_attr("href")) described.href = container.resolve(href);
        return described;
    }

    // Declared first: the document keeps a pointer to it and must go first.
    WebPageContainer container;
    litehtml::document::ptr document;
};

WebPage::WebPage(const std::string& html, std::string baseUrl, ImageFetch fetchImage) {
    const std::optional<std::string> readable = admittedPage(html);
    // A refused page still gets an Impl, made from empty text, so the other methods can use impl_
    // without checking it.
    refused_ = !readable;
    impl_ =
        std::make_unique<Impl>(readable.value_or(std::string()), std::move(baseUrl), std::move(fetchImage));
}

WebPage::~WebPage() = default;

const std::string& WebPage::baseUrl() const {
    return impl_->container.baseUrl();
}

const std::string& WebPage::title() const {
    return impl_->container.caption();
}

std::string WebPage::resolve(const std::string& address) const {
    return impl_->container.resolve(address.c_str());
}

void WebPage::layOut(Size viewport) {
    impl_->container.setViewport(viewport);
    if (!impl_->document) return;
    // Media queries are judged against the container's viewport, so this follows setViewport, and
    // it precedes render so that the layout uses the styles now in force.
    impl_->document->media_changed();
    // A viewport that rounds to 0 is laid out one pixel wide.
    impl_->document->render(std::max(1, whole(viewport.width)));
    // The page is at least as wide as the viewport and grows with content that overflows: a 320
    // wide viewport with a 500 wide document gives 500. The height is the document's alone and may
    // be less than the viewport's.
    size_ = {std::max(viewport.width, double(impl_->document->width())), double(impl_->document->height())};
}

Color WebPage::background() const {
    const auto root = impl_->document ? impl_->document->root() : nullptr;
    const litehtml::background* ground = root ? root->get_background() : nullptr;
    // A fully transparent ground counts as none: the root's colour is tried first, then the
    // body's, then white.
    if (!ground || ground->m_color.alpha == 0) {
        const auto body = root ? root->select_one("body") : nullptr;
        ground = body ? body->get_background() : nullptr;
    }
    if (!ground || ground->m_color.alpha == 0) return {1, 1, 1, 1};
    const litehtml::web_color& colour = ground->m_color;
    return Color::fromRGBA255(colour.red, colour.green, colour.blue, colour.alpha);
}

void WebPage::draw(cairo_t* context, const Rect& clip) const {
    if (!context || !impl_->document) return;
    // Rounding the origin down can lose up to a pixel at the far edge, so one is added. An origin
    // of 10.9 with a width of 20.9 ends at 31.8; 10 + 21 would stop at 31, while 10 + 22 reaches
    // 32.
    const litehtml::position area{whole(std::floor(clip.origin.x)), whole(std::floor(clip.origin.y)),
                                  whole(std::ceil(clip.size.width)) + 1,
                                  whole(std::ceil(clip.size.height)) + 1};
    // The container holds the context only for the length of this draw, so no pointer to it stays
    // behind once the caller lets it go.
    impl_->container.setDrawingContext(context);
    cairo_save(context);
    impl_->document->draw(reinterpret_cast<litehtml::uint_ptr>(context), 0, 0, &area);
    impl_->container.setDrawingContext(nullptr);
    cairo_restore(context);
}

// The chain runs from the innermost element out to the root, skipping those without a tag name,
// such as text. It is empty when nothing lies under the point.
std::vector<WebElement> WebPage::elementsAt(Point point) const {
    std::vector<WebElement> chain;
    for (auto element = impl_->elementAt(point); element; element = element->parent()) {
        if (element->get_tagName() && *element->get_tagName()) chain.push_back(impl_->describe(*element));
    }
    return chain;
}

// Walks the elements itself: describing each one under the point, as elementsAt does, costs far more.
std::optional<std::string> WebPage::linkAt(Point point) const {
    for (auto element = impl_->elementAt(point); element; element = element->parent()) {
        const char* href = element->get_attr("href");
        const char* tag = element->get_tagName();
        const bool anchor = tag && (std::string_view(tag) == "a" || std::string_view(tag) == "A");
        if (!href || !anchor) continue;
        // An anchor whose address resolves to nothing does not end the search: the walk goes on to
        // an outer anchor, if there is one.
        if (std::string link = impl_->container.resolve(href); !link.empty()) return link;
    }
    return std::nullopt;
}

bool WebPage::setImage(const std::string& url, std::shared_ptr<Image> image) {
    return impl_->container.setImage(url, std::move(image));
}

void WebPage::setImageHidden(const std::string& url, bool hidden) {
    impl_->container.setImageHidden(url, hidden);
}

int WebPage::pendingImages() const {
    return impl_->container.pendingImages();
}

}  // namespace platform
