/*
 * Shows a packaged web page with a spinner over the wait. initView connects the web view to this
 * object and starts the load; the finish or failure callback then ends the wait.
 */
#include "app/ItemHelpView.h"

#include "events/WebPageFailure.h"
#include "platform/core/AppHome.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/WebPageParts.h"

using namespace platform;

namespace {

const NibRegistration kItemHelpViewLayout{ItemHelpView::kClassName, buildWebPageScreen<ItemHelpView>};

const ScreenRegistration kItemHelpViewScreen{ItemHelpView::kClassName,
                                             [] { GlobalNaviAction::PushComView(ItemHelpView::initView()); }};

}  // namespace

std::shared_ptr<ItemHelpView> ItemHelpView::initView() {
    auto help = inits<ItemHelpView>();
    if (!help) return nullptr;
    help->setTitleString("使用指南");
    // The delegate is set before getData so that the outcome of the load reaches this screen.
    help->webV->setDelegate(help.get());
    help->getData();
    return help;
}

ItemHelpView::~ItemHelpView() {
    // The web view is shared and may outlive the screen, so the raw delegate pointer is cleared.
    // webV is null if no layout filled it.
    if (webV) webV->setDelegate(nullptr);
}

void ItemHelpView::getData() {
    actV->startAnimating();
    // A file URL needs a full path, so a relative resource directory is made absolute first.
    webV->loadURL("file://" + std::filesystem::absolute(AppHome::resources() / "index.html").string());
}

void ItemHelpView::webViewDidFinishLoad(WebView&) {
    actV->stopAnimating();
}

void ItemHelpView::webViewDidFailLoadWithError(WebView&, const std::string& error) {
    reportWebPageNotShown(*actV, error);
}
