/*
 * Posts a plate to the query site and shows the reply in a web view. initViewWithCarNum makes the
 * page from its registered layout and starts the query, whose response goes to showAnswer if the
 * page still exists. The spinner turns from the start of the query. A failed request and a failed
 * page load are both reported through reportWebPageFailure.
 */
#include "events/ItemCarKnowDetailView.h"

#include "api/ApiConfig.h"
#include "events/WebPageFailure.h"
#include "platform/core/Text.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "ui/Inits.h"
#include "ui/WeakOf.h"
#include "ui/WebPageParts.h"

using namespace platform;

namespace {

const NibRegistration kItemCarKnowDetailViewLayout{ItemCarKnowDetailView::kClassName,
                                                   buildWebPageScreen<ItemCarKnowDetailView>};

std::string siteAddress() {
    return "http://" + ViolationQueryHost();
}

}  // namespace

std::shared_ptr<ItemCarKnowDetailView> ItemCarKnowDetailView::initViewWithCarNum(const std::string& carNum,
                                                                                 SendingGuard::End answered) {
    auto screen = inits<ItemCarKnowDetailView>();
    if (!screen) {
        // The caller may be holding back further queries until this runs, so it must run on this
        // path too.
        answered();  // nothing was asked
        return nullptr;
    }
    screen->setTitleString(carNum);
    screen->webV->setDelegate(screen.get());
    screen->startQuery(carNum, std::move(answered));
    return screen;
}

void ItemCarKnowDetailView::startQuery(const std::string& carNum, SendingGuard::End answered) {
    actV->startAnimating();
    // The request can outlast the page, so the handler owns `answered` but holds the page only
    // weakly.
    httpPostForm(siteAddress() + "/index.aspx", FormFields{{"plate", carNum}}, {},
                 [weak = weakOf(*this), answered = std::move(answered)](const HttpResponse& response) {
                     answered();
                     if (auto self = weak.lock()) self->showAnswer(response);
                 });
}

// The site's page, or its error page without the site's address; a body that is no UTF-8 text shows
// an empty page.
void ItemCarKnowDetailView::showAnswer(const HttpResponse& response) {
    // Comes first because transportError is read only for a transport failure, and the status and
    // body matter only once a response has arrived.
    if (response.isTransportFailure()) return reportWebPageFailure(*actV, *response.transportError);
    actV->stopAnimating();
    const std::string page = isValidUtf8(response.body) ? response.body : std::string();
    if (response.isSuccessStatus()) {
        // With the site's address as the base, relative links and pictures in the page can be
        // resolved.
        webV->loadHTMLString(page, siteAddress());
    } else {
        webV->loadHTMLString(page);
    }
}

void ItemCarKnowDetailView::webViewDidFailLoadWithError(WebView&, const std::string& error) {
    reportWebPageFailure(*actV, error);
}
