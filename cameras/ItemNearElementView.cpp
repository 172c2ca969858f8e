/*
 * Builds a panel with a tab strip over a pager of four pages and keeps the two in step. A tapped
 * tab reaches ComTab2SelectedChanged, which scrolls the pager; when the pager reports a page,
 * selectPageControl marks its tab and starts that page. The pages are made through getters that
 * fill their member on first read, and buildTabsAndPages reads all four. initView runs the steps
 * in the order they need: layout, tabs and pages, then the choice of the first page.
 */
#include "cameras/ItemNearElementView.h"

#include "cameras/CameraPageHostView.h"
#include "cameras/ItemNearCCTVView2.h"
#include "cameras/ItemNearEyeView.h"
#include "cameras/ItemNearRoadView.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/view/Screen.h"
#include "ui/ComTab2.h"
#include "ui/Inits.h"
#include "ui/NearbyEventsPage.h"
#include "ui/PageScrollView.h"
#include "ui/ScreenRegistry.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/WeakOf.h"

using namespace platform;

namespace {

constexpr double kSlideBarHeight = 14;

void buildItemNearElementView(NibObjects& objects) {
    auto panel = std::make_shared<ItemNearElementView>();
    panel->setFrame(Rect::make(0, 0, 320, Screen::mainBounds().height() - Screen::statusBarHeight() - 44));
    panel->slideBarView = std::make_shared<View>(Rect::make(0, 0, 320, kSlideBarHeight));
    panel->slideBarView->setBackgroundColor(Color::fromRGBA255(232, 236, 241));
    auto grip = std::make_shared<View>(Rect::make(140, 5, 40, 4));
    grip->setBackgroundColor(Color::white(0.7, 1));
    grip->layer().setCornerRadius(2);
    panel->slideBarView->addSubview(grip);
    panel->addSubview(panel->slideBarView);
    panel->contentView = std::make_shared<View>(
        Rect::make(0, kSlideBarHeight, 320, panel->bounds().height() - kSlideBarHeight));
    setFullAdjust(*panel->contentView);
    panel->addSubview(panel->contentView);
    objects.setOutlet("contentView", panel->contentView);
    objects.setOutlet("slideBarView", panel->slideBarView);
    objects.addTopLevelObject(panel);
}

const NibRegistration kItemNearElementViewLayout{ItemNearElementView::kClassName, buildItemNearElementView};

// Nothing in the app opens the panel; the host shows it on a screen of its own.
const ScreenRegistration kItemNearElementViewScreen{
    ItemNearElementView::kClassName,
    [] { CameraPageHostView::pushPage("附近", ItemNearElementView::initView(), {}); }};

// Returns a reference to the member itself, so later reads give the same page. If make returns
// null, the member stays empty and the next read tries again.
template <class Page, class Make>
const std::shared_ptr<Page>& pageOnFirstRead(std::shared_ptr<Page>& page, const Make& make) {
    if (!page) {
        page = make();
        if (page) setFullAdjust(*page);
    }
    return page;
}

}  // namespace

ItemNearElementView::ItemNearElementView() = default;
ItemNearElementView::~ItemNearElementView() = default;

std::shared_ptr<ItemNearElementView> ItemNearElementView::initView() {
    auto panel = ::inits<ItemNearElementView>();
    if (!panel) return nullptr;
    panel->setBackgroundColor(Color::clear());
    panel->buildTabsAndPages();
    // Has to follow buildTabsAndPages, which creates pageV_ and sets the block that receives the
    // choice.
    panel->pageV_->raiseDelegateAction(PageCameras);
    // The panel owns the bar, so the tap action holds the panel weakly to avoid an ownership
    // cycle. barClick is looked up at the tap, so the host can set it after initView.
    setTapActionDirect(*panel->slideBarView, [weak = weakOf(*panel)] {
        auto self = weak.lock();
        if (self && self->barClick) self->barClick();
    });
    return panel;
}

void ItemNearElementView::buildTabsAndPages() {
    // The titles must stay in the order of the Page enum, because the tab index is passed to the
    // pager unchanged: the third title has index 2, which is PageEvents.
    cab_ = std::make_shared<ComTab2>(Rect::make(0, 0, 320, kTabHeight),
                                     std::vector<std::string>{"附近监控", "电子测速", "附近事件", "附近道路"},
                                     static_cast<ComTab2Delegate*>(this));
    cab_->setAutoresizingMask(AutoresizingFlexibleBottomMargin);
    cab_->setTapIndxClick([weak = weakOf(*this)](std::int64_t) {
        auto self = weak.lock();
        if (self && self->selectItemClick) self->selectItemClick();
    });
    contentView->addSubview(cab_);

    pageV_ = std::make_shared<PageScrollView>(
        Rect::make(0, kTabHeight, 320, contentView->bounds().height() - kTabHeight), PageCount);
    pageV_->selectPageBlock = [weak = weakOf(*this)](std::int64_t index) {
        if (auto self = weak.lock()) self->selectPageControl(index);
    };
    pageV_->setAutoresizingMask(AutoresizingFlexibleHeight | AutoresizingFlexibleBottomMargin);
    contentView->addSubview(pageV_);
    // The tab strip shows the current page, so the pager's own page control is taken away.
    pageV_->getPageControl().removeFromSuperview();

    // Reading the getters here is what makes the pages.
    const std::shared_ptr<View> pages[PageCount] = {myNearCCTVView(), myNearEyeView(), myNearEventView(),
                                                    myNearRoadView()};
    for (int index = 0; index < PageCount; ++index) {
        // A missing page leaves its slot empty, and the others keep their index, so tabs and pages
        // still match.
        if (!pages[index]) continue;
        pages[index]->setFrame(pageV_->bounds());
        pageV_->addView(pages[index], index);
    }
}

void ItemNearElementView::confiHideState() {
    setTop(*slideBarView, 20);
}

void ItemNearElementView::confiShowState() {
    setTop(*slideBarView, 0);
}

void ItemNearElementView::ComTab2SelectedChanged(std::int64_t index) {
    if (!pageV_) return;  // the strip announces tab 0 while it is still being built
    pageV_->scrollToIndex(static_cast<int>(index), true);
}

void ItemNearElementView::selectPageControl(std::int64_t index) {
    // Passing false keeps the strip from telling its delegate, which would otherwise ask the pager
    // to scroll to the page it is already on.
    cab_->setSelectedIndex(index, false);
    // setStart is called on every visit, so each page has to ignore the repeats itself, as
    // ItemNearCCTVView2 does with beenStart_.
    switch (index) {
        case PageCameras:
            return myNearCCTVView()->setStart();
        case PageEnforcement:
            return myNearEyeView()->setStart();
        case PageEvents:
            // The events page is checked because it is null when no maker is set.
            if (const auto& page = myNearEventView()) page->setStart();
            return;
        case PageRoads:
            return myNearRoadView()->setStart();
        default:
            return;
    }
}

const std::shared_ptr<ItemNearCCTVView2>& ItemNearElementView::myNearCCTVView() {
    return pageOnFirstRead(myNearCCTVView_, &ItemNearCCTVView2::initView);
}

const std::shared_ptr<ItemNearEyeView>& ItemNearElementView::myNearEyeView() {
    return pageOnFirstRead(myNearEyeView_, &ItemNearEyeView::initView);
}

const std::shared_ptr<NearbyEventsPage>& ItemNearElementView::myNearEventView() {
    return pageOnFirstRead(myNearEventView_, []() -> std::shared_ptr<NearbyEventsPage> {
        // The maker has to be set before initView runs: a page made by a later read is stored in
        // the member but not added to the pager.
        const auto& make = NearbyEventsPage::maker();
        return make ? make() : nullptr;
    });
}

const std::shared_ptr<ItemNearRoadView>& ItemNearElementView::myNearRoadView() {
    return pageOnFirstRead(myNearRoadView_, &ItemNearRoadView::initView);
}
