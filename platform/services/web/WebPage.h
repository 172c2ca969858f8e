#pragma once
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files

namespace platform {

class Image;

// One element of a laid-out page as scripts and taps see it.
struct WebElement {
    std::string tagName;  // upper case, as browsers give it: "IMG", "A"
    std::map<std::string, std::string> attributes;
    std::string src;   // the "src" attribute resolved against the page's base, empty without one
    std::string href;  // the same for "href"
};

// A page parsed and laid out by litehtml: its size at a width, its drawing, what lies under a point and
// the pictures it names, which the owner fetches and hands back. Main thread only.
class WebPage {
public:
    using ImageFetch = std::function<void(const std::string& url)>;

    // `baseUrl` resolves the page's relative addresses; empty leaves them as they are.
    WebPage(const std::string& html, std::string baseUrl, ImageFetch fetchImage);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // True when the page costs more to lay out than PageCost allows: it is then empty.
    bool isRefused() const { return refused_; }
    const std::string& baseUrl() const;
    const std::string& title() const;
    std::string resolve(const std::string& address) const;

    // Lays the page out for a viewport; its size is then at least the viewport's width.
    void layOut(Size viewport);
    Size size() const { return size_; }
    // The colour the page's ground is painted in: the root's, else the body's, else white.
    Color background() const;
    // Draws the page with its top-left corner at the context's origin; only what meets `clip` is drawn.
    void draw(cairo_t* context, const Rect& clip) const;

    // The elements under a point of the page, innermost first, out to the root.
    std::vector<WebElement> elementsAt(Point point) const;
    // The resolved address of the link under a point, if any.
    std::optional<std::string> linkAt(Point point) const;

    // A fetched picture, or null when it could not be had. True when the page must be laid out again: it
    // asked for the picture and the picture came with a size; a missing one changes nothing laid out.
    bool setImage(const std::string& url, std::shared_ptr<Image> image);
    int pendingImages() const;
    // Leaves the pictures from this address out of the drawing, their room kept, or draws them again.
    void setImageHidden(const std::string& url, bool hidden);

private:
    struct Impl;
    bool refused_;
    std::unique_ptr<Impl> impl_;
    Size size_;
};

}  // namespace platform
