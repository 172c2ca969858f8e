/*
 * Drives a paging scroll view whose pages come from a ReusedViews. While it scrolls,
 * scrollViewDidScroll asks for the pages around the offset, unless every page is kept. When
 * deceleration or an animation ends, pageReached works out the page, stores it, moves the
 * subclass's indicator and runs selectPageBlock, in that order. A jump without animation does the
 * same work at once in scrollToIndex.
 */
#include "ui/PageScrollViewBase.h"

#include "platform/ui/scroll/ScrollView.h"

#include <algorithm>

namespace {

// Ignores the reusable view; with every page kept, none is given back anyway.
std::shared_ptr<platform::View> blankPage(std::int64_t, std::shared_ptr<platform::View>) {
    return std::make_shared<platform::View>();
}

}  // namespace

PageScrollViewBase::PageScrollViewBase(platform::Rect frame, std::int64_t pageCount,
                                       unsigned pageAutoresizing)
    : PageScrollViewBase(frame, pageCount, blankPage, pageAutoresizing, true) {}

PageScrollViewBase::PageScrollViewBase(platform::Rect frame, std::int64_t pageCount, PageView pageView,
                                       unsigned pageAutoresizing)
    : PageScrollViewBase(frame, pageCount, std::move(pageView), pageAutoresizing, false) {}

PageScrollViewBase::PageScrollViewBase(platform::Rect frame, std::int64_t pageCount, PageView pageView,
                                       unsigned pageAutoresizing, bool keepsEveryPage)
    : View(frame),
      totalCount(std::max<std::int64_t>(pageCount, 0)),
      pageAutoresizing_(pageAutoresizing),
      keepsEveryPage_(keepsEveryPage) {
    outScrollView = std::make_shared<platform::ScrollView>(bounds());
    outScrollView->setPagingEnabled(true);
    outScrollView->setShowsHorizontalScrollIndicator(false);
    outScrollView->setShowsVerticalScrollIndicator(false);
    outScrollView->setAutoresizingMask(platform::AutoresizingFlexibleWidth |
                                       platform::AutoresizingFlexibleHeight);
    // The width of all pages together: 3 pages of 320 points make 960.
    outScrollView->setContentSize({static_cast<double>(totalCount) * frame.width(), frame.height()});
    addSubview(outScrollView);
    pages_ = std::make_unique<ReusedViews>(
        *outScrollView,
        [this, pageView = std::move(pageView)](std::int64_t page, std::shared_ptr<platform::View> reusable) {
            auto view = pageView(page, std::move(reusable));
            // The mask is set on a reused view as well as on a new one, so the builder need not
            // care about it.
            if (view) view->setAutoresizingMask(pageAutoresizing_);
            return view;
        });
    pages_->onViewGone = [this](std::int64_t page, platform::View& view) {
        // The block is looked up at the time of the call, so the owner can set it after
        // construction.
        if (pageViewGoneBlock) pageViewGoneBlock(page, view);
    };
    // Set only once pages_ exists, because scrollViewDidScroll goes on to use it.
    outScrollView->setDelegate(this);
    // With no pages the range is 0 to -1, which shows nothing.
    if (keepsEveryPage_)
        pages_->showRange(0, totalCount - 1, [this](std::int64_t page, size_t) { return pageFrame(page); });
    else
        showPagesBesideOffset();
}

PageScrollViewBase::~PageScrollViewBase() {
    // The scroll view is held by shared pointer and may outlive the pager, so it must not keep a
    // pointer to it.
    outScrollView->setDelegate(nullptr);
}

platform::Rect PageScrollViewBase::indicatorFrame() const {
    return platform::Rect::make(0, bounds().height() - 15, bounds().width(), 15);
}

platform::Rect PageScrollViewBase::pageFrame(std::int64_t page) const {
    // The size is read at each call, so pages laid out after a resize get the new size.
    const platform::Size size = outScrollView->frame().size;
    return platform::Rect::make(static_cast<double>(page) * size.width, 0, size.width, size.height);
}

// Blank pages are all there from the start and follow the pager's size by themselves.
void PageScrollViewBase::showPagesBesideOffset() {
    if (keepsEveryPage_) return;
    const auto [first, last] = ReusedViews::itemsBeside(outScrollView->contentOffset().x,
                                                        outScrollView->frame().width(), totalCount);
    pages_->showRange(first, last, [this](std::int64_t page, size_t) { return pageFrame(page); });
}

// A page index outside the pages, or of a page without a view, adds nothing.
void PageScrollViewBase::addView(std::shared_ptr<platform::View> view, std::int64_t index) {
    if (const auto page = pages_->viewOf(index)) page->addSubview(std::move(view));
}

void PageScrollViewBase::raiseDelegateAction(std::int64_t index) {
    if (selectPageBlock) selectPageBlock(index);
}

void PageScrollViewBase::scrollToIndex(int index, bool animate) {
    outScrollView->setContentOffset({index * outScrollView->frame().width(), 0}, animate);
    // Set at once even when animated, so that scrollNext counts from the target and not from the
    // page being left.
    myCurrentPage = index;
    // An animated scroll leaves the callback and the indicator to pageReached.
    if (animate) return;
    raiseDelegateAction(index);
    showJumpedPage(index);
}

void PageScrollViewBase::scrollNext() {
    scrollToPageAnimated(myCurrentPage + 1);
}

void PageScrollViewBase::scrollToPageAnimated(std::int64_t page) {
    outScrollView->setContentOffset({static_cast<double>(page) * outScrollView->frame().width(), 0}, true);
}

void PageScrollViewBase::scrollViewDidScroll(platform::ScrollView&) {
    showPagesBesideOffset();
}

void PageScrollViewBase::pageReached() {
    const double width = outScrollView->frame().width();
    // The fraction is cut off: offset 640 at width 320 gives page 2. A pager without width counts
    // as being on page 0.
    const auto page = width > 0 ? static_cast<std::int64_t>(outScrollView->contentOffset().x / width) : 0;
    // Must come before showReachedPage, since a subclass may build its indicator from this field.
    myCurrentPage = page;
    showReachedPage(page);
    raiseDelegateAction(page);
}
