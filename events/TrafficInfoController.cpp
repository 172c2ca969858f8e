/*
 * Hosts five pages in a pager under a tab strip and keeps the two in step. Choosing a tab scrolls
 * the pager; the pager's report of a page selects the matching tab and starts that page. Pages are
 * built on first read and then kept, so later reads return the same object. inits() first builds
 * the strip and pager, then raises the action for the news page to get it started.
 */
#include "events/TrafficInfoController.h"

#include "events/CrossTimeView.h"
#include "events/PlanEventView.h"
#include "events/SuddenEventView.h"
#include "events/TrafficAnnouncementView.h"
#include "events/TrafficBroadcastView.h"
#include "platform/ui/controls/PageControl.h"
#include "ui/ComTab2.h"
#include "ui/GlobalNaviAction.h"
#include "ui/PageScrollView.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"
#include "weibo/WeiboController.h"

using namespace platform;

namespace {

const ScreenRegistration kTrafficInfoControllerScreen{
    TrafficInfoController::kClassName,
    [] { GlobalNaviAction::PushController(TrafficInfoController::inits()); }};

// Returns a reference to the stored pointer itself. If initView() gives null, nothing is kept and
// the next read tries again.
template <class Page>
const std::shared_ptr<Page>& pageOnFirstRead(std::shared_ptr<Page>& page) {
    if (!page) page = Page::initView();
    return page;
}

}  // namespace

TrafficInfoController::TrafficInfoController() = default;
TrafficInfoController::~TrafficInfoController() = default;

std::shared_ptr<TrafficInfoController> TrafficInfoController::inits() {
    std::shared_ptr<TrafficInfoController> controller(new TrafficInfoController());
    controller->setUpWithTitle("交通资讯", 0);
    controller->buildTabsAndPages();
    // Has to follow buildTabsAndPages(), which creates the pager this is called on.
    controller->pageV_->raiseDelegateAction(PageNews);
    return controller;
}

void TrafficInfoController::buildTabsAndPages() {
    View& content = *contentView();
    cab_ = std::make_shared<ComTab2>(
        Rect::make(0, 0, 320, kTabHeight),
        std::vector<std::string>{"交管新闻", "整点播报", "突发事件", "交警微博", "计划事件"},
        static_cast<ComTab2Delegate*>(this), 4, 0, true, 5.0f, 5.0f);
    cab_->setAutoresizingMask(AutoresizingFlexibleBottomMargin);
    cab_->setAutoScrollTop(true);
    content.addSubview(cab_);

    pageV_ = std::make_shared<PageScrollView>(
        Rect::make(0, kTabHeight, 320, content.bounds().height() - kTabHeight), PageCount);
    // The controller holds the pager and the pager holds this block, so a strong pointer here
    // would form a cycle and keep both alive.
    pageV_->selectPageBlock = [weak = weakOf(*this)](std::int64_t index) {
        if (auto self = weak.lock()) self->selectPageControl(index);
    };
    pageV_->setAutoresizingMask(AutoresizingFlexibleHeight | AutoresizingFlexibleBottomMargin);
    content.addSubview(pageV_);
    // The strip already marks the current page, so the pager's own page control is taken off the
    // screen.
    pageV_->getPageControl().removeFromSuperview();

    // Reading the getters here builds all these pages at once, before any is selected. Their order
    // has to follow the tab titles above and the page constants, because a tab's index is passed
    // to the pager unchanged.
    const std::shared_ptr<View> pages[PageCount] = {trafficAnnouncementView(), trafficBroadcastView(),
                                                    suddenEventView(), weiboView(), planEventView()};
    for (int index = 0; index < PageCount; ++index) {
        // Passing over a null page leaves the indexes of the pages after it as they are.
        if (!pages[index]) continue;
        pages[index]->setFrame(pageV_->bounds());
        setFullAdjust(*pages[index]);
        pageV_->addView(pages[index], index);
    }
}

void TrafficInfoController::ComTab2SelectedChanged(std::int64_t index) {
    if (!pageV_) return;  // the strip announces tab 0 while it is still being built
    pageV_->scrollToIndex(int(index), true);
}

void TrafficInfoController::selectPageControl(std::int64_t index) {
    // Runs for each reported page, the Weibo page included, so the strip follows even where no
    // page is started below.
    cab_->setSelectedIndex(index, false);
    switch (index) {
        case PageNews:
            return trafficAnnouncementView()->setStart();
        case PageBroadcasts:
            return trafficBroadcastView()->setStart();
        case PageSudden:
            return suddenEventView()->setStart();
        case PagePlanned:
            return planEventView()->setStart();
        default:
            return;  // the Weibo page shows what its screen already holds
    }
}

const std::shared_ptr<TrafficAnnouncementView>& TrafficInfoController::trafficAnnouncementView() {
    return pageOnFirstRead(trafficAnnouncementView_);
}
const std::shared_ptr<TrafficBroadcastView>& TrafficInfoController::trafficBroadcastView() {
    return pageOnFirstRead(trafficBroadcastView_);
}
const std::shared_ptr<SuddenEventView>& TrafficInfoController::suddenEventView() {
    return pageOnFirstRead(suddenEventView_);
}
const std::shared_ptr<PlanEventView>& TrafficInfoController::planEventView() {
    return pageOnFirstRead(planEventView_);
}
const std::shared_ptr<CrossTimeView>& TrafficInfoController::crossTimeView() {
    return pageOnFirstRead(crossTimeView_);
}

const std::shared_ptr<View>& TrafficInfoController::weiboView() {
    // The controller is kept in a member beside its view, so it lives on while the pager shows
    // that view.
    if (!weiboView_) {
        weiboController_ = WeiboController::inits();
        weiboView_ = weiboController_->contentView();
        if (weiboView_) {
            // Takes the strip's height off and moves the view to the top of its parent. When
            // buildTabsAndPages() adds the page, it replaces this frame with the pager's bounds.
            Rect frame = weiboView_->frame();
            frame.size.height -= kTabHeight;
            frame.origin.y = 0;
            weiboView_->setFrame(frame);
        }
    }
    return weiboView_;
}
