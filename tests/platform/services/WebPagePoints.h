#pragma once
#include "platform/services/web/WebPage.h"
#include "platform/services/web/WebView.h"

#include <functional>
#include <optional>

namespace testsupport {

// The first point of the web view (scanning the page row by row) with an element the predicate takes in
// its chain, in the view's coordinates; a finger put there touches that element.
inline std::optional<platform::Point> pointOfElement(
    const platform::WebView& view, const std::function<bool(const platform::WebElement&)>& wanted) {
    const platform::WebPage* page = view.page();
    if (!page) return std::nullopt;
    for (double y = 0; y < page->size().height; y += 4) {
        for (double x = 20; x < page->size().width - 10; x += 20) {
            for (const platform::WebElement& element : page->elementsAt({x, y}))
                if (wanted(element)) return platform::Point{x, y - view.contentOffset().y};
        }
    }
    return std::nullopt;
}

}  // namespace testsupport
