/*
 * Shows the position as text over the bottom of the pages. The base stores myCurrentPage before it
 * calls showReachedPage, so the counter can be built from that field.
 */
#include "ui/PageScrollView2.h"

#include "platform/ui/controls/Label.h"

#include <string>

PageScrollView2::PageScrollView2(platform::Rect frame, std::int64_t pageNum, PageView pageView)
    : PageScrollViewBase(frame, pageNum, std::move(pageView), platform::AutoresizingAll) {
    lbNavi = std::make_shared<platform::Label>(indicatorFrame());
    lbNavi->setBackgroundColor(platform::Color::clear());
    lbNavi->setTextAlignment(platform::TextAlignment::Center);
    lbNavi->setFont(platform::Font::boldSystemFont(12));
    addSubview(lbNavi);
    proccessLabel();
}

void PageScrollView2::proccessLabel() {
    // The field counts from zero: 2 with 5 pages gives "3/5".
    lbNavi->setText(std::to_string(static_cast<int>(myCurrentPage + 1)) + "/" + std::to_string(getCount()));
}
