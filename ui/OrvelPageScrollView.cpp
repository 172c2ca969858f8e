#include "ui/OrvelPageScrollView.h"

#include "platform/ui/scroll/ScrollView.h"

#include <algorithm>
#include <cmath>

using platform::AutoresizingFlexibleHeight;
using platform::AutoresizingFlexibleWidth;

OrvelPageScrollView::OrvelPageScrollView(platform::Rect frame, std::int64_t count, PageView pageView,
                                         bool loop)
    : View(frame),
      pageView_(std::move(pageView)),
      totalCount(std::max<std::int64_t>(count, 0)),
      isLoop(loop && totalCount > 2) {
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
    if (isLoop)
        refreshScrollView();
    else
        showPagesBesideOffset();
}

OrvelPageScrollView::~OrvelPageScrollView() {
    scrollView->setDelegate(nullptr);
}

std::int64_t OrvelPageScrollView::validPageValue(std::int64_t index) const {
    if (index == -1) return totalCount - 1;
    if (index == totalCount) return 0;
    return index;
}

void OrvelPageScrollView::showPages(const std::vector<std::int64_t>& pages,
                                    const std::function<double(size_t)>& left) {
    for (auto shown = shownPages_.begin(); shown != shownPages_.end();) {
        if (std::ranges::find(pages, shown->first) != pages.end()) {
            ++shown;
            continue;
        }
        shown->second->removeFromSuperview();
        reusable_.push_back(std::move(shown->second));
        shown = shownPages_.erase(shown);
    }
    displayViews_.clear();
    const platform::Size pageSize = scrollView->frame().size;
    for (size_t slot = 0; slot < pages.size(); ++slot) {
        auto& view = shownPages_[pages[slot]];
        if (!view) {
            std::shared_ptr<platform::View> spare;
            if (!reusable_.empty()) {
                spare = std::move(reusable_.back());
                reusable_.pop_back();
            }
            view = pageView_(pages[slot], std::move(spare));
            if (!view) view = std::make_shared<platform::View>();  // a blank page rather than none
        }
        view->setFrame(platform::Rect::make(left(slot), 0, pageSize.width, pageSize.height));
        if (view->superview() != scrollView.get()) scrollView->addSubview(view);
        displayViews_.push_back(view);
    }
}

void OrvelPageScrollView::refreshScrollView() {
    const double w = scrollView->frame().width();
    showPages({validPageValue(currentPage - 1), currentPage, validPageValue(currentPage + 1)},
              [w](size_t slot) { return static_cast<double>(slot) * w; });
    scrollView->setContentOffset({w, 0});
}

// The pages the scroll view shows, and one more on either side, so a drag never finds a page missing.
void OrvelPageScrollView::showPagesBesideOffset() {
    const double w = scrollView->frame().width();
    if (w <= 0 || totalCount == 0) return;
    const double x = scrollView->contentOffset().x / w;
    const auto first = std::max<std::int64_t>(static_cast<std::int64_t>(std::floor(x)) - 1, 0);
    const auto last = std::min<std::int64_t>(static_cast<std::int64_t>(std::ceil(x)) + 1, totalCount - 1);
    std::vector<std::int64_t> pages;
    for (std::int64_t page = first; page <= last; ++page) pages.push_back(page);
    showPages(pages, [w, first](size_t slot) { return static_cast<double>(first + std::int64_t(slot)) * w; });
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
        showPagesBesideOffset();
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
