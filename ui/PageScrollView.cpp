/*
 * Lays the platform's dots over the bottom of the pages and keeps both in step. The base builds
 * its pages first, so the dots are added last and lie on top. A tap starts an animated scroll, and
 * the base calls showReachedPage when that ends.
 */
#include "ui/PageScrollView.h"

#include "platform/ui/controls/PageControl.h"

PageScrollView::PageScrollView(platform::Rect frame, std::int64_t pageNum)
    : PageScrollViewBase(frame, pageNum, platform::AutoresizingAll) {
    addPageControl();
}

PageScrollView::PageScrollView(platform::Rect frame, std::int64_t pageNum, PageView pageView)
    : PageScrollViewBase(frame, pageNum, std::move(pageView), platform::AutoresizingAll) {
    addPageControl();
}

void PageScrollView::addPageControl() {
    pageControl = std::make_shared<platform::PageControl>(indicatorFrame());
    pageControl->setNumberOfPages(getCount());
    pageControl->setBackgroundColor(platform::Color::clear());
    pageControl->addTarget(this, platform::ControlEventValueChanged,
                           [this](platform::Control&) { pageControlSelectedValueChanged(); });
    addSubview(pageControl);
}

void PageScrollView::showReachedPage(std::int64_t page) {
    pageControl->setCurrentPage(static_cast<int>(page));
}

void PageScrollView::pageControlSelectedValueChanged() {
    // The control already shows the new dot; myCurrentPage follows when the scroll ends.
    scrollToPageAnimated(pageControl->currentPage());
}
