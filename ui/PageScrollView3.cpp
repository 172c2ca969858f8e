/*
 * Adds coloured dots over the bottom of the pages once the base has built them, and turns a tap on
 * a dot into an animated scroll.
 */
#include "ui/PageScrollView3.h"

#include "model/GlobalFunction.h"

PageScrollView3::PageScrollView3(platform::Rect frame, std::int64_t pageNum)
    : PageScrollViewBase(frame, pageNum,
                         platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight |
                             platform::AutoresizingFlexibleRightMargin) {
    setBackgroundColor(platform::Color::white(0.667, 1));
    pageControl = std::make_shared<HomeScrollPageControl>(indicatorFrame());
    pageControl->setNumberOfPages(getCount());
    pageControl->dotColorCurrentPage = GlobalFunction::getColorFromR(0, 124, 187);
    pageControl->dotColorOtherPage = platform::Color::white(0.8, 1);
    pageControl->delegate = this;
    addSubview(pageControl);
}

void PageScrollView3::pageControlPageDidChange(HomeScrollPageControl& control) {
    // Stored before the scroll starts, so a scrollNext during the animation counts from the tapped
    // page; pageReached sets it again at the end.
    myCurrentPage = control.currentPage();
    scrollToPageAnimated(myCurrentPage);
}
