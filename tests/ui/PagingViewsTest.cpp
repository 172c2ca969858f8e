#include "platform/core/RunLoop.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "ui/HomeScrollPageControl.h"
#include "ui/OrvelPageScrollView.h"
#include "ui/PageScrollView.h"
#include "ui/PageScrollView2.h"
#include "ui/PageScrollView3.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// Pages whose views carry their page as their tag, reusing the views the pager gives back and counting
// those it had to make.
OrvelPageScrollView::PageView taggedPages(int& made) {
    return [&made](std::int64_t page, std::shared_ptr<View> reusable) {
        if (!reusable) {
            ++made;
            reusable = std::make_shared<View>();
        }
        reusable->setTag(int(page));
        return reusable;
    };
}

class PagingViewsTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        host = std::make_unique<HeadlessHost>(window);
    }

    // A quick swipe across most of the view: the next page that way.
    void fling(double fromX, double toX, double y = 80) {
        host->drag({fromX, y}, {toX, y}, 0.1);
        rest();
    }

    // Scrolling glides on the clock: long enough for any glide or snap to arrive.
    void rest() { host->wait(5); }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::unique_ptr<HeadlessHost> host;
};

// The tags of the carousel's views from left to right in its scroll view.
std::vector<int> tagsOnScreen(const OrvelPageScrollView& carousel) {
    std::vector<int> tags;
    for (const auto& view : carousel.displayViews()) tags.push_back(view->tag());
    return tags;
}

TEST_F(PagingViewsTest, ALoopingCarouselKeepsThreeViewsAndWrapsBothWays) {
    int made = 0;
    auto carousel =
        std::make_shared<OrvelPageScrollView>(Rect::make(0, 0, 320, 160), 3, taggedPages(made), true);
    window->addSubview(carousel);
    std::vector<std::int64_t> rested;
    carousel->didEndDeceleratingBlock = [&](std::int64_t page) { rested.push_back(page); };
    ASSERT_TRUE(carousel->isLooping());
    EXPECT_EQ(tagsOnScreen(*carousel), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(carousel->getScrollView().contentOffset().x, 320);
    EXPECT_EQ(carousel->getScrollView().subviews().size(), 3u);

    for (int i = 0; i < 3; ++i) fling(300, 40);
    EXPECT_EQ(carousel->getCurrentIndex(), 0);  // 1, 2, then round to 0
    fling(40, 300);
    EXPECT_EQ(carousel->getCurrentIndex(), 2);
    EXPECT_EQ(tagsOnScreen(*carousel), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(carousel->getScrollView().contentOffset().x, 320);
    EXPECT_EQ(rested, (std::vector<std::int64_t>{1, 2, 0, 2}));

    carousel->scrollToIndex(3);  // the count wraps to the first
    EXPECT_EQ(carousel->getCurrentIndex(), 0);
    carousel->scrollToIndex(-1);
    EXPECT_EQ(carousel->getCurrentIndex(), 2);
    EXPECT_EQ(made, 3);
}

// However many pages, a pager makes views only for the shown page and its neighbours and fills the views
// that leave with the pages that come, looping or not.
TEST_F(PagingViewsTest, APagerOfTwentyThousandPagesMakesAHandfulOfViewsAndReusesThem) {
    constexpr std::int64_t kPages = 20000;
    for (const bool loop : {true, false}) {
        int made = 0;
        auto pager = std::make_shared<OrvelPageScrollView>(Rect::make(0, 0, 320, 160), kPages,
                                                           taggedPages(made), loop);
        window->addSubview(pager);
        for (int i = 0; i < 5; ++i) fling(300, 40);
        EXPECT_EQ(pager->getCurrentIndex(), 5) << loop;
        std::vector<int> tags;
        for (const auto& view : pager->displayViews()) tags.push_back(view->tag());
        EXPECT_EQ(tags, (std::vector<int>{4, 5, 6})) << loop;
        pager->scrollToIndex(kPages - 1, false);
        if (!loop) rest();
        EXPECT_EQ(pager->displayViews().back()->tag(), loop ? 0 : kPages - 1) << loop;
        EXPECT_LE(pager->getScrollView().subviews().size(), 4u) << loop;
        EXPECT_LE(made, 4) << loop;
        pager->removeFromSuperview();
    }
}

TEST_F(PagingViewsTest, TwoViewsDoNotLoop) {
    int made = 0;
    auto carousel =
        std::make_shared<OrvelPageScrollView>(Rect::make(0, 0, 320, 160), 2, taggedPages(made), true);
    window->addSubview(carousel);
    EXPECT_FALSE(carousel->isLooping());
    EXPECT_EQ(carousel->getScrollView().contentSize().width, 640);
    fling(300, 40);
    fling(300, 40);  // no page after the last
    EXPECT_EQ(carousel->getCurrentIndex(), 1);
    EXPECT_EQ(carousel->getScrollView().contentOffset().x, 320);

    const OrvelPageScrollView empty(Rect::make(0, 0, 320, 160), 0, taggedPages(made));
    EXPECT_EQ(empty.getCount(), 0);
    EXPECT_EQ(empty.getCurrentIndex(), 0);
    EXPECT_EQ(empty.getScrollView().contentSize().width, 0);
}

class DotsDelegate : public HomeScrollPageControlDelegate {
public:
    std::vector<std::int64_t> pages;
    void pageControlPageDidChange(HomeScrollPageControl& control) override {
        pages.push_back(control.currentPage());
    }
};

TEST_F(PagingViewsTest, DotTapsSelectTheirPageOnlyWithADelegate) {
    auto dots = std::make_shared<HomeScrollPageControl>(Rect::make(0, 300, 320, 20));
    window->addSubview(dots);
    dots->setNumberOfPages(5);
    // Five dots, 36 points across, centred: the row runs from 142 to 178.
    EXPECT_EQ(dots->dotRects().front(), Rect::make(142, 8, 4, 4));
    host->tap({176, 310});
    EXPECT_EQ(dots->currentPage(), 0);  // nobody listens: nothing changes
    DotsDelegate delegate;
    dots->delegate = &delegate;
    host->tap({180, 310});  // the right end of the row
    host->tap({150, 310});
    host->tap({100, 310});  // beside the row
    EXPECT_EQ(delegate.pages, (std::vector<std::int64_t>{4, 1}));
    dots->setCurrentPage(9);
    EXPECT_EQ(dots->currentPage(), 4);
    dots->setNumberOfPages(0);
    EXPECT_TRUE(dots->dotRects().empty());
}

// Past the most dots the control shows, its dots are a window of that many around the current page, the
// row as long as for that many pages, and a tap picks the page of the dot tapped.
TEST_F(PagingViewsTest, TwentyThousandPagesShowAWindowOfDotsAroundTheCurrentOne) {
    auto dots = std::make_shared<HomeScrollPageControl>(Rect::make(0, 300, 320, 20));
    window->addSubview(dots);
    dots->mostDots = 5;
    dots->setNumberOfPages(20000);
    // Five dots, 36 points across, centred: the row runs from 142 to 178.
    EXPECT_EQ(dots->dotRects().size(), 5u);
    EXPECT_EQ(dots->dotRects().front(), Rect::make(142, 8, 4, 4));
    EXPECT_EQ(dots->firstShownPage(), 0);
    dots->setCurrentPage(5000);
    EXPECT_EQ(dots->firstShownPage(), 4998);  // the current page in the middle
    DotsDelegate delegate;
    dots->delegate = &delegate;
    host->tap({176, 310});  // the last dot
    EXPECT_EQ(delegate.pages, (std::vector<std::int64_t>{5002}));
    EXPECT_EQ(dots->firstShownPage(), 5000);
    dots->setCurrentPage(19999);
    EXPECT_EQ(dots->firstShownPage(), 19995);
    EXPECT_EQ(dots->dotRects().size(), 5u);
}

TEST_F(PagingViewsTest, RightAlignedDotsEndAtTheRightEdgeWithTheirOwnSpacing) {
    auto dots = std::make_shared<HomeScrollPageControl>(Rect::make(200, 300, 100, 20));
    window->addSubview(dots);
    dots->dotSpacing = 6;
    dots->alignsRight = true;
    dots->setNumberOfPages(3);
    // Three 4-point dots 6 points apart end at the control's right edge (x 100).
    EXPECT_EQ(dots->dotRects(),
              (std::vector<Rect>{Rect::make(76, 8, 4, 4), Rect::make(86, 8, 4, 4), Rect::make(96, 8, 4, 4)}));
    DotsDelegate delegate;
    dots->delegate = &delegate;
    host->tap({278, 310});  // the first dot
    host->tap({298, 310});  // the last dot
    host->tap({260, 310});  // left of the row
    EXPECT_EQ(delegate.pages, (std::vector<std::int64_t>{0, 2}));
}

// A pager 100 points wide at the right of the screen, so one drag can cross more than a page.
TEST_F(PagingViewsTest, APagerReportsThePageWhereAScrollComesToRestOnce) {
    auto pager = std::make_shared<PageScrollView>(Rect::make(200, 0, 100, 100), 5);
    window->addSubview(pager);
    std::vector<std::int64_t> reported;
    pager->selectPageBlock = [&](std::int64_t page) { reported.push_back(page); };
    EXPECT_EQ(pager->getCount(), 5);
    EXPECT_EQ(pager->getCurrentIndex(), 0);

    fling(295, 140);  // a page and a half, thrown
    EXPECT_EQ(reported, std::vector<std::int64_t>{2});
    EXPECT_EQ(pager->getCurrentIndex(), 2);
    EXPECT_EQ(pager->getPageControl().currentPage(), 2);

    reported.clear();
    pager->scrollToIndex(3, false);
    EXPECT_EQ(reported, std::vector<std::int64_t>{3});
    EXPECT_EQ(pager->getPageControl().currentPage(), 3);
    pager->scrollToIndex(1, true);
    EXPECT_EQ(reported, std::vector<std::int64_t>{3});  // not yet
    rest();
    EXPECT_EQ(reported, (std::vector<std::int64_t>{3, 1}));
}

// A pager over a long list makes views only for the shown page and its neighbours, hears each view that
// leaves, and fills it with a page that comes; its dots show a window around the shown page.
TEST_F(PagingViewsTest, APagerOverTwentyThousandPagesHasViewsOnlyBesideTheShownPage) {
    constexpr std::int64_t kPages = 20000;
    int made = 0;
    auto pager = std::make_shared<PageScrollView>(Rect::make(0, 0, 320, 160), kPages, taggedPages(made));
    window->addSubview(pager);
    std::vector<std::int64_t> gone;
    pager->pageViewGoneBlock = [&](std::int64_t page, View& view) {
        EXPECT_EQ(view.tag(), page);
        gone.push_back(page);
    };
    const auto pagesWithViews = [&] {
        std::vector<std::int64_t> pages;
        for (const auto& [page, view] : pager->pageViews()) {
            EXPECT_EQ(view->tag(), page);
            EXPECT_EQ(view->frame(), Rect::make(double(page) * 320, 0, 320, 160)) << page;
            pages.push_back(page);
        }
        return pages;
    };
    EXPECT_EQ(pagesWithViews(), (std::vector<std::int64_t>{0, 1}));
    for (int i = 0; i < 3; ++i) fling(300, 40);
    EXPECT_EQ(pager->getCurrentIndex(), 3);
    EXPECT_EQ(pagesWithViews(), (std::vector<std::int64_t>{2, 3, 4}));
    EXPECT_EQ(gone, (std::vector<std::int64_t>{0, 1}));

    pager->scrollToIndex(int(kPages) - 1, false);
    EXPECT_EQ(pagesWithViews(), (std::vector<std::int64_t>{kPages - 2, kPages - 1}));
    EXPECT_EQ(pager->pageView(3), nullptr);
    EXPECT_EQ(pager->scrollView().subviews().size(), 2u);
    EXPECT_LE(made, 4);  // a page more while a scroll lies between two
    EXPECT_EQ(pager->pageViewsMade(), made);
    const PageControl& dots = pager->getPageControl();
    EXPECT_EQ(dots.currentPage(), kPages - 1);
    EXPECT_EQ(dots.dotRects().size(), size_t(PageControl::kMostDots));
    EXPECT_EQ(dots.firstShownPage(), kPages - PageControl::kMostDots);
}

TEST_F(PagingViewsTest, TheCounterPagerWritesThePageOfThePages) {
    int made = 0;
    auto pager = std::make_shared<PageScrollView2>(Rect::make(0, 0, 320, 200), 5, taggedPages(made));
    window->addSubview(pager);
    EXPECT_EQ(pager->getNaviLabel().text(), "1/5");
    pager->scrollToIndex(3, false);
    EXPECT_EQ(pager->getNaviLabel().text(), "1/5");  // until a page is reached
    pager->scrollToIndex(2);
    rest();
    EXPECT_EQ(pager->getNaviLabel().text(), "3/5");
}

TEST_F(PagingViewsTest, TheHomeGridTakesATappedDotAtOnce) {
    auto pager = std::make_shared<PageScrollView3>(Rect::make(0, 0, 320, 200), 3);
    window->addSubview(pager);
    std::vector<std::int64_t> reported;
    pager->selectPageBlock = [&](std::int64_t page) { reported.push_back(page); };
    // Three dots from 148 to 172 along y 192.5; the last one's middle is at 170.
    host->tap({170, 192.5});
    EXPECT_EQ(pager->getCurrentIndex(), 2);
    EXPECT_TRUE(reported.empty());
    rest();
    EXPECT_EQ(reported, std::vector<std::int64_t>{2});
    EXPECT_EQ(pager->scrollView().contentOffset().x, 640);
}

}  // namespace
