#include "ui/OrvelPageScrollView.h"

#include "platform/ui/scroll/ScrollView.h"

using platform::AutoresizingFlexibleHeight;
using platform::AutoresizingFlexibleWidth;

OrvelPageScrollView::OrvelPageScrollView(platform::Rect frame,
                                         std::vector<std::shared_ptr<platform::View>> views, bool loop)
    : View(frame),
      subViews(std::move(views)),
      totalCount(static_cast<std::int64_t>(subViews.size())),
      isLoop(loop && subViews.size() > 2) {
    scrollView = std::make_shared<platform::ScrollView>(bounds());
    const double w = bounds().width(), h = bounds().height();
    const double pages = isLoop ? 3.0 : static_cast<double>(totalCount);
    scrollView->setContentSize({pages * w, h});
    scrollView->setPagingEnabled(true);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->setDelegate(this);
    scrollView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(scrollView);
    if (isLoop) {
        refreshScrollView();
        return;
    }
    for (size_t i = 0; i < subViews.size(); ++i) {
        const double sw = scrollView->frame().width();
        subViews[i]->setFrame(
            platform::Rect::make(static_cast<double>(i) * sw, 0, sw, scrollView->frame().height()));
        subViews[i]->setAutoresizingMask(
            platform::AutoresizingFlexibleLeftMargin | AutoresizingFlexibleWidth |
            platform::AutoresizingFlexibleRightMargin | AutoresizingFlexibleHeight);
        scrollView->addSubview(subViews[i]);
    }
}

OrvelPageScrollView::~OrvelPageScrollView() {
    scrollView->setDelegate(nullptr);
}

std::int64_t OrvelPageScrollView::validPageValue(std::int64_t index) const {
    if (index == -1) return totalCount - 1;
    if (index == totalCount) return 0;
    return index;
}

void OrvelPageScrollView::getCurrentDisplayViews() {
    displayViews_.clear();
    for (const std::int64_t page :
         {validPageValue(currentPage - 1), currentPage, validPageValue(currentPage + 1)})
        displayViews_.push_back(subViews[static_cast<size_t>(page)]);
}

void OrvelPageScrollView::refreshScrollView() {
    for (const auto& view : subViews) view->removeFromSuperview();
    getCurrentDisplayViews();
    const double w = scrollView->frame().width();
    for (size_t slot = 0; slot < displayViews_.size(); ++slot) {
        platform::Rect frame = displayViews_[slot]->frame();
        frame.origin = {static_cast<double>(slot) * w, 0};
        displayViews_[slot]->setFrame(frame);
        scrollView->addSubview(displayViews_[slot]);
    }
    scrollView->setContentOffset({w, 0});
}

void OrvelPageScrollView::scrollToIndex(std::int64_t index, bool animated) {
    if (isLoop) {
        // Only the neighbours wrap; anything further is kept inside the list.
        currentPage = std::clamp<std::int64_t>(validPageValue(index), 0, totalCount - 1);
        return refreshScrollView();
    }
    currentPage = index;
    scrollView->setContentOffset({static_cast<double>(index) * scrollView->frame().width(), 0}, animated);
}

void OrvelPageScrollView::scrollViewDidScroll(platform::ScrollView& view) {
    if (!isLoop) {
        if (didScrollBlock) didScrollBlock(view.contentOffset());
        return;
    }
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
    if (!isLoop && scrollView->frame().width() > 0)
        currentPage = static_cast<std::int64_t>(scrollView->contentOffset().x / scrollView->frame().width());
}

void OrvelPageScrollView::scrollViewDidEndScrollingAnimation(platform::ScrollView&) {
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

void OrvelPageScrollView::scrollViewDidEndDragging(platform::ScrollView&, bool) {
    if (didEndDraggingBlock) didEndDraggingBlock();
}

void OrvelPageScrollView::scrollViewWillBeginDecelerating(platform::ScrollView&) {
    if (willBeginDeceleratingBlock) willBeginDeceleratingBlock();
}
