/*
 * Builds a page with a web view filling it and a spinner centred on top, then loads an address
 * into it. The layout is registered under the class name, and initWithTitle gets its page through
 * inits. From then on the web view drives the spinner through the delegate calls, while backAction
 * decides between the web history and leaving.
 */
#include "app/MainURLView.h"

#include "events/WebPageFailure.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "ui/Inits.h"
#include "ui/StringCategory.h"

using namespace platform;

namespace {

void buildMainURLView(NibObjects& objects) {
    auto page = std::make_shared<MainURLView>();
    page->setBackgroundColor(Color{1, 1, 1, 1});
    page->webV = std::make_shared<WebView>(page->bounds());
    page->webV->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    page->actV = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    page->actV->setCenter(page->bounds().center());
    page->actV->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin |
                                    AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    page->addSubview(page->webV);
    // Added after the web view so that the spinner is drawn over the page.
    page->addSubview(page->actV);
    objects.addTopLevelObject(page);
}

const NibRegistration kMainURLViewLayout{MainURLView::kClassName, buildMainURLView};

}  // namespace

std::shared_ptr<MainURLView> MainURLView::initWithTitle(const std::string& title, const std::string& url) {
    auto page = inits<MainURLView>();
    if (!page) return nullptr;
    // Must be set before fillData, which reads the address from here.
    page->urlString = url;
    page->setTitleString(title);
    page->fillData();
    return page;
}

void MainURLView::fillData() {
    webV->setDelegate(this);
    // If urlValue gives no address, nothing is loaded and the page stays empty under its title.
    if (const auto address = urlValue(urlString)) webV->loadURL(*address);
}

void MainURLView::backAction() {
    // After following two links from the first page, two backs return through the history and the
    // third leaves the screen.
    if (webV->canGoBack()) {
        webV->goBack();
        return;
    }
    // The delegate is a plain pointer to this view, so it is cleared before leaving to stop late
    // load callbacks.
    webV->setDelegate(nullptr);
    CommonView::backAction();
}

void MainURLView::webViewDidStartLoad(WebView&) {
    actV->startAnimating();
}

void MainURLView::webViewDidFinishLoad(WebView&) {
    actV->stopAnimating();
}

void MainURLView::webViewDidFailLoadWithError(WebView&, const std::string& error) {
    reportWebPageNotShown(*actV, error);
}
