/*
 * Builds the web view and spinner of a page and returns both, so the caller can keep them beside
 * the page's own references.
 */
#include "ui/WebPageParts.h"

#include "platform/services/web/WebView.h"
#include "platform/ui/controls/ActivityIndicatorView.h"

using namespace platform;

WebPageParts addWebPageParts(View& page) {
    WebPageParts parts;
    page.setBackgroundColor(Color{1, 1, 1, 1});
    parts.webV = std::make_shared<WebView>(page.bounds());
    parts.webV->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    parts.actV = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    parts.actV->setCenter(page.bounds().center());
    // With all four margins flexible and the size fixed, the spinner stays centred as the page
    // resizes.
    parts.actV->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                                    AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    page.addSubview(parts.webV);
    // Added after the web view so that it is drawn over it.
    page.addSubview(parts.actV);
    return parts;
}
