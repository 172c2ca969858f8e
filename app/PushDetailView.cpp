/*
 * Shows one web page under a fixed title, with a spinner that stops when the load finishes or
 * fails. The screen can be opened with a given address, or by its registered name, which builds
 * the notice address from the API host at that moment.
 */
#include "app/PushDetailView.h"

#include "api/ApiConfig.h"
#include "events/WebPageFailure.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/WebPageParts.h"

using namespace platform;

namespace {

const NibRegistration kPushDetailViewLayout{PushDetailView::kClassName, buildWebPageScreen<PushDetailView>};

// Opened by name, without a message, it shows the traffic server's notice page.
const ScreenRegistration kPushDetailViewScreen{
    PushDetailView::kClassName, [] {
        GlobalNaviAction::PushComView(
            PushDetailView::initViewWithUrl("http://" + ApiServerHost() + "/push/notice.html"));
    }};

}  // namespace

std::shared_ptr<PushDetailView> PushDetailView::initViewWithUrl(const std::string& url) {
    auto detail = inits<PushDetailView>();
    if (!detail) return nullptr;
    detail->setTitleString("详情");
    // Started by hand, because this class doesn't handle the start-of-load callback.
    detail->actV->startAnimating();
    // Set before loadURL so that no result of the load is missed.
    detail->webV->setDelegate(detail.get());
    detail->webV->loadURL(url);
    return detail;
}

PushDetailView::~PushDetailView() {
    // The web view is shared and may outlive this object, so its plain pointer back is cleared;
    // webV is null if the layout never filled it.
    if (webV) webV->setDelegate(nullptr);
}

void PushDetailView::webViewDidFinishLoad(WebView&) {
    actV->stopAnimating();
}

void PushDetailView::webViewDidFailLoadWithError(WebView&, const std::string& error) {
    reportWebPageNotShown(*actV, error);
}
