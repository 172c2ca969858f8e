/*
 * Runs the list, pull-to-refresh and notices of a near-by page. setStart triggers the refresh
 * helper, whose block calls getData; a page's load then ends in listShown or a notice, and endPull
 * closes the pull. buildList must come before these calls, since they use tbV_ and refreshObj_
 * unchecked.
 */
#include "ui/NearbyListPage.h"

#include "platform/ui/scroll/TableView.h"
#include "platform/ui/view/Screen.h"
#include "ui/ListNotice.h"
#include "ui/ViewFrame.h"
#include "ui/ZelPushRefreshHelper.h"

using namespace platform;

// Both are defined here because the unique_ptr member needs the complete ZelPushRefreshHelper type
// to destroy it.
NearbyListPage::NearbyListPage() = default;
NearbyListPage::~NearbyListPage() = default;

void NearbyListPage::layOutInFile() {
    // A 568 point screen with a 20 point status bar leaves 568 - 20 - 44 = 504.
    setFrame(Rect::make(0, 0, 320, Screen::mainBounds().height() - Screen::statusBarHeight() - 44));
    setBackgroundColor(Color{1, 1, 1, 1});
}

void NearbyListPage::makeNotices(const std::string& noDataText) {
    errFailView = ListNotice::make("获取失败，下拉重试");
    errOffLineView = ListNotice::make("网络连接失败，下拉重试");
    errNoDataView = ListNotice::make(noDataText);
}

void NearbyListPage::buildList(TableViewDataSource& source, TableViewDelegate& delegate) {
    tbV_ = std::make_shared<TableView>(bounds());
    setFullAdjust(*tbV_);
    tbV_->setShowsVerticalScrollIndicator(false);
    tbV_->setDataSource(&source);
    tbV_->setDelegate(&delegate);
    addSubview(tbV_);
    refreshObj_ = std::make_unique<ZelPushRefreshHelper>(tbV_);
    // The page owns the helper and the helper owns this block, so a strong reference would keep
    // the page alive for good.
    refreshObj_->refreshBlock = [weak = weakOf(*this)] {
        if (auto self = weak.lock()) self->getData();
    };
}

void NearbyListPage::setStart() {
    if (beenStart_) return;
    // Set before the trigger, so a setStart reached from within the load returns at once.
    beenStart_ = true;
    refreshObj_->triggerRefresh();
}

void NearbyListPage::presentView(const std::shared_ptr<View>& view) {
    // The frame is set at each showing, from the list's height at that time. The notice goes
    // inside the list, where the user can still pull as its text asks.
    view->setFrame(Rect::make(0, 0, 320, height(*tbV_)));
    setFullAdjust(*view);
    tbV_->addSubview(view);
}

void NearbyListPage::listShown(bool empty) {
    refreshObj_->updateLastRefreshTime();
    if (empty) presentNotice(errNoDataView);
}

void NearbyListPage::removeNotices() {
    // The notices are null on a page that never called makeNotices.
    for (const auto& notice : {errFailView, errOffLineView, errNoDataView})
        if (notice) notice->removeFromSuperview();
}

// A page without notices shows nothing for a failure or an empty answer.
void NearbyListPage::presentNotice(const std::shared_ptr<View>& notice) {
    if (notice) presentView(notice);
}

void NearbyListPage::endPull() {
    refreshObj_->completed();
}
