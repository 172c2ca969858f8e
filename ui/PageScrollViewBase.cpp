#include "ui/PageScrollViewBase.h"

#include "platform/ui/scroll/ScrollView.h"

#include <algorithm>

PageScrollViewBase::PageScrollViewBase(platform::Rect frame, std::int64_t pageCount,
                                       unsigned pageAutoresizing)
    : View(frame), totalCount(std::max<std::int64_t>(pageCount, 0)) {
    outScrollView = std::make_shared<platform::ScrollView>(bounds());
    outScrollView->setPagingEnabled(true);
    outScrollView->setShowsHorizontalScrollIndicator(false);
    outScrollView->setShowsVerticalScrollIndicator(false);
    outScrollView->setDelegate(this);
    outScrollView->setAutoresizingMask(platform::AutoresizingFlexibleWidth |
                                       platform::AutoresizingFlexibleHeight);
    outScrollView->setContentSize({static_cast<double>(totalCount) * frame.width(), frame.height()});
    addSubview(outScrollView);
    const platform::Size page = outScrollView->frame().size;
    for (std::int64_t i = 0; i < totalCount; ++i) {
        auto view = std::make_shared<platform::View>(
            platform::Rect::make(static_cast<double>(i) * page.width, 0, page.width, page.height));
        view->setAutoresizingMask(pageAutoresizing);
        outScrollView->addSubview(view);
        subViews.push_back(std::move(view));
    }
}

PageScrollViewBase::~PageScrollViewBase() {
    outScrollView->setDelegate(nullptr);
}

platform::Rect PageScrollViewBase::indicatorFrame() const {
    return platform::Rect::make(0, bounds().height() - 15, bounds().width(), 15);
}

// A page index outside the pages adds nothing.
void PageScrollViewBase::addView(std::shared_ptr<platform::View> view, std::int64_t index) {
    if (index >= 0 && index < totalCount) subViews[static_cast<size_t>(index)]->addSubview(std::move(view));
}

void PageScrollViewBase::raiseDelegateAction(std::int64_t index) {
    if (selectPageBlock) selectPageBlock(index);
}

void PageScrollViewBase::scrollToIndex(int index, bool animate) {
    outScrollView->setContentOffset({index * outScrollView->frame().width(), 0}, animate);
    myCurrentPage = index;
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

void PageScrollViewBase::pageReached() {
    const double width = outScrollView->frame().width();
    const auto page = width > 0 ? static_cast<std::int64_t>(outScrollView->contentOffset().x / width) : 0;
    myCurrentPage = page;
    showReachedPage(page);
    raiseDelegateAction(page);
}
