#pragma once
#include "platform/services/web/WebPage.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// Runs a page's scripts in duktape against a small DOM: document.elementFromPoint(x, y) (a point of the
// view, as browsers take it) with each element's tagName, src, href, getAttribute and parentNode;
// window.pageXOffset and pageYOffset (also scrollX, scrollY and document.body.scrollTop); the
// viewport's innerWidth and innerHeight. What one script defines stays for the next on the same page.
class WebScript {
public:
    struct Page {
        std::function<std::vector<WebElement>(Point pagePoint)> elementsAt;
        std::function<Point()> scrollOffset;
        std::function<Size()> viewport;
    };

    explicit WebScript(Page page);
    ~WebScript();
    WebScript(const WebScript&) = delete;
    WebScript& operator=(const WebScript&) = delete;

    // The value of the script's last statement as text; empty for undefined, null or an error.
    std::string evaluate(const std::string& script);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
