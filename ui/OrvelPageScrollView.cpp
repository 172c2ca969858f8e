/*
 * Pages through views horizontally, either over the full row of pages or as an endless loop. The
 * plain mode lays each page at its index times the width and fills in those beside the offset. The
 * loop keeps three slots, previous, current and next, and returns to the middle one after each
 * full page moved. Both modes place views through showPages, and the scroll callbacks keep
 * currentPage up to date before the page blocks run.
 */
#include "ui/OrvelPageScrollView.h"

#include "platform/ui/scroll/ScrollView.h"

#include <algorithm>

using platform::AutoresizingFlexibleHeight;
using platform::AutoresizingFlexibleWidth;

// A negative count becomes 0. Looping needs at least three pages: with two, the previous and the
// next would be the same page, wanted in two slots at once. isLoop reads totalCount, so totalCount
// has to be declared first.
OrvelPageScrollView::OrvelPageScrollView(platform::Rect frame, std::int64_t count, PageView pageView,
                                         bool loop)
    : View(frame), totalCount(std::max<std::int64_t>(count, 0)), isLoop(loop && totalCount > 2) {
    scrollView = std::make_shared<platform::ScrollView>(bounds());
    pages_ = std::make_unique<ReusedViews>(*scrollView, std::move(pageView));
    const double w = bounds().width(), h = bounds().height();
    // At a width of 320 a loop is 960 wide whatever its count, while five plain pages take 1600.
    const double pages = isLoop ? 3.0 : static_cast<double>(totalCount);
    scrollView->setContentSize({pages * w, h});
    scrollView->setPagingEnabled(true);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->setDelegate(this);
    scrollView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(scrollView);
    if (isLoop)
        refreshScrollView();
    else
        showPagesBesideOffset();
}

OrvelPageScrollView::~OrvelPageScrollView() {
    // The scroll view is shared and may outlive this object, which it knows only by a plain
    // pointer.
    scrollView->setDelegate(nullptr);
}

// Wraps a single step past either end: of 5 pages, -1 gives 4 and 5 gives 0, while 7 comes back
// unchanged.
std::int64_t OrvelPageScrollView::validPageValue(std::int64_t index) const {
    if (index == -1) return totalCount - 1;
    if (index == totalCount) return 0;
    return index;
}

void OrvelPageScrollView::showPages(const std::vector<std::int64_t>& pages,
                                    const std::function<double(size_t)>& left) {
    const platform::Size pageSize = scrollView->frame().size;
    // The position comes from the slot, not the page, since in a loop page 4 may stand left of
    // page 0.
    pages_->show(pages, [&](std::int64_t, size_t slot) {
        return platform::Rect::make(left(slot), 0, pageSize.width, pageSize.height);
    });
    // Rebuilt in slot order, so displayViews_ matches the pages just shown.
    displayViews_.clear();
    for (const std::int64_t page : pages) displayViews_.push_back(pages_->viewOf(page));
}

void OrvelPageScrollView::refreshScrollView() {
    const double w = scrollView->frame().width();
    // At page 0 of 5 the slots hold 4, 0 and 1, at offsets 0, w and 2w.
    showPages({validPageValue(currentPage - 1), currentPage, validPageValue(currentPage + 1)},
              [w](size_t slot) { return static_cast<double>(slot) * w; });
    // The middle offset passes neither edge test in scrollViewDidScroll, so a callback caused by
    // this move does not turn another page.
    scrollView->setContentOffset({w, 0});
}

void OrvelPageScrollView::showPagesBesideOffset() {
    const double w = scrollView->frame().width();
    const auto [first, last] = ReusedViews::itemsBeside(scrollView->contentOffset().x, w, totalCount);
    // An empty range leaves the views already shown as they are.
    if (first > last) return;
    std::vector<std::int64_t> pages;
    for (std::int64_t page = first; page <= last; ++page) pages.push_back(page);
    // Slot 0 is page `first`: with first = 3 and a width of 320, slot 1 lies at 4 * 320 = 1280.
    showPages(pages, [w, first](size_t slot) { return static_cast<double>(first + std::int64_t(slot)) * w; });
}

// A loop jumps at once and ignores `animated`: of 5 pages, index 5 leads to 0, 8 to 4 and -3 to 0.
void OrvelPageScrollView::scrollToIndex(std::int64_t index, bool animated) {
    if (isLoop) {
        // Only the neighbours wrap; anything further is kept inside the list.
        currentPage = std::clamp<std::int64_t>(validPageValue(index), 0, totalCount - 1);
        return refreshScrollView();
    }
    // Outside a loop the index is taken as given. currentPage names the target already while the
    // animation runs, and is read from the offset again when it ends.
    currentPage = index;
    scrollView->setContentOffset({static_cast<double>(index) * scrollView->frame().width(), 0}, animated);
}

void OrvelPageScrollView::scrollViewDidScroll(platform::ScrollView& view) {
    if (!isLoop) {
        // The pages are brought up to date before the block runs, so it finds the current views. A
        // loop does not call didScrollBlock.
        showPagesBesideOffset();
        if (didScrollBlock) didScrollBlock(view.contentOffset());
        return;
    }
    // x is read once, before any recentring, so a forward turn cannot also count as a backward
    // one.
    const double x = view.contentOffset().x, w = view.frame().width();
    if (x >= 2 * w) {
        currentPage = validPageValue(currentPage + 1);
        refreshScrollView();
    }
    if (x <= 0) {
        currentPage = validPageValue(currentPage - 1);
        refreshScrollView();
    }
}

void OrvelPageScrollView::pageFromOffset() {
    // The fraction is cut off: 650 / 320 gives page 2. A loop is left out because its offset tells
    // the slot, not the page; a zero width would divide by zero.
    if (!isLoop && scrollView->frame().width() > 0)
        currentPage = static_cast<std::int64_t>(scrollView->contentOffset().x / scrollView->frame().width());
}

void OrvelPageScrollView::scrollViewDidEndScrollingAnimation(platform::ScrollView&) {
    // Done before the block, which is handed the page just settled on.
    pageFromOffset();
    if (didEndScrollingAnimationBlock) didEndScrollingAnimationBlock(currentPage);
}

void OrvelPageScrollView::scrollViewDidEndDecelerating(platform::ScrollView&) {
    pageFromOffset();
    if (didEndDeceleratingBlock) didEndDeceleratingBlock(currentPage);
}

void OrvelPageScrollView::scrollViewWillBeginDragging(platform::ScrollView&) {
    if (willBeginDraggingBlock) willBeginDraggingBlock();
}

// currentPage is not refreshed here; outside a loop it still names the page last settled on or
// asked for.
void OrvelPageScrollView::scrollViewDidEndDragging(platform::ScrollView&, bool) {
    if (didEndDraggingBlock) didEndDraggingBlock();
}

void OrvelPageScrollView::scrollViewWillBeginDecelerating(platform::ScrollView&) {
    if (willBeginDeceleratingBlock) willBeginDeceleratingBlock();
}
