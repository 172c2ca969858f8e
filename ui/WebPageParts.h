#pragma once
#include "platform/ui/controller/Nib.h"

#include <memory>

namespace platform {
class ActivityIndicatorView;
class View;
class WebView;
}  // namespace platform

// What a screen showing one web page is made of: the page filling the screen and a grey spinner in
// its middle, both following the screen's size.
struct WebPageParts {
    std::shared_ptr<platform::WebView> webV;
    std::shared_ptr<platform::ActivityIndicatorView> actV;
};

// Adds the parts to the screen (white behind the page).
WebPageParts addWebPageParts(platform::View& page);

// The layout of a screen of class Page that shows one web page in its `webV` with its `actV`.
template <class Page>
void buildWebPageScreen(platform::NibObjects& objects) {
    auto page = std::make_shared<Page>();
    WebPageParts parts = addWebPageParts(*page);
    page->webV = std::move(parts.webV);
    page->actV = std::move(parts.actV);
    objects.addTopLevelObject(page);
}
