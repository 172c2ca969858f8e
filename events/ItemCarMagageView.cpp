/*
 * Loads one web address into a titled page and turns a spinner while it loads.
 * initViewWithUrlString stores the title and address, then initUIAndEvent applies them and getData
 * starts the load. From there the web view's delegate calls drive the spinner.
 */
#include "events/ItemCarMagageView.h"

#include "events/WebPageFailure.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "ui/Inits.h"
#include "ui/StringCategory.h"
#include "ui/WebPageParts.h"

using namespace platform;

namespace {

const NibRegistration kItemCarMagageViewLayout{ItemCarMagageView::kClassName,
                                               buildWebPageScreen<ItemCarMagageView>};

}  // namespace

std::shared_ptr<ItemCarMagageView> ItemCarMagageView::initViewWithUrlString(const std::string& urlString,
                                                                            const std::string& title) {
    auto page = inits<ItemCarMagageView>();
    if (!page) return nullptr;
    // Both values must be stored before initUIAndEvent, which reads them at once.
    page->myTitle = title;
    page->attachUrlString = urlString;
    page->initUIAndEvent();
    return page;
}

void ItemCarMagageView::initUIAndEvent() {
    setTitleString(myTitle);
    // Set before getData so that the first load's start, finish and failure are heard.
    webV->setDelegate(this);
    getData();
}

void ItemCarMagageView::getData() {
    actV->startAnimating();
    if (const auto address = urlValue(attachUrlString)) {
        webV->loadURL(*address);
    } else {
        // An address that cannot be used starts no load, so no delegate call would follow; the
        // failure is reported directly.
        reportWebPageFailure(*actV, "no address");
    }
}

// Runs for later loads too, such as a link followed inside the page.
void ItemCarMagageView::webViewDidStartLoad(WebView&) {
    actV->startAnimating();
}

void ItemCarMagageView::webViewDidFinishLoad(WebView&) {
    actV->stopAnimating();
}

void ItemCarMagageView::webViewDidFailLoadWithError(WebView&, const std::string& error) {
    reportWebPageFailure(*actV, error);
}
