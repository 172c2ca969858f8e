/*
 * Loads a news item's address into a web view and runs a spinner meanwhile. load starts the
 * spinner and the request; the web view then calls back as its delegate's methods, which pass the
 * outcome to the shared web page helpers.
 */
#include "events/ItemEventMsgDetailView.h"

#include "events/WebPageFailure.h"
#include "model/GlobalFunction.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "ui/Inits.h"
#include "ui/StringCategory.h"
#include "ui/WebPageParts.h"

using namespace platform;

namespace {

const NibRegistration kItemEventMsgDetailViewLayout{ItemEventMsgDetailView::kClassName,
                                                    buildWebPageScreen<ItemEventMsgDetailView>};

}  // namespace

std::shared_ptr<ItemEventMsgDetailView> ItemEventMsgDetailView::initViewWithEty(
    const std::shared_ptr<EtyNews>& item) {
    auto page = inits<ItemEventMsgDetailView>();
    if (!page) return nullptr;
    page->setTitleString("详细信息");
    // Set before load, so that no outcome is missed. A null item gives a titled page that loads
    // nothing and whose spinner is not started here.
    page->webV->setDelegate(page.get());
    if (item) page->load(*item);
    return page;
}

void ItemEventMsgDetailView::load(const EtyNews& item) {
    actV->startAnimating();
    const auto address = urlValue(GlobalFunction::getSaveString(item.url));
    // The spinner is already running, so it is handed to the helper along with the report.
    if (!address) return reportWebPageWithoutAddress(*actV);
    webV->loadURL(*address);
}

void ItemEventMsgDetailView::webViewDidFinishLoad(WebView& page) {
    reportWebPageLoaded(*actV, page);
}

void ItemEventMsgDetailView::webViewDidFailLoadWithError(WebView&, const std::string& error) {
    reportWebPageFailure(*actV, error);
}
