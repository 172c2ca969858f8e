#pragma once
#include "ui/PageScrollViewBase.h"

namespace platform {
class PageControl;
}

// The general paging grid, with the platform's page dots over the bottom of the pages; a tap on the
// dots scrolls to the page they turned to.
class PageScrollView : public PageScrollViewBase {
public:
    PageScrollView(platform::Rect frame, std::int64_t pageNum);  // blank pages
    PageScrollView(platform::Rect frame, std::int64_t pageNum, PageView pageView);

    platform::PageControl& getPageControl() const { return *pageControl; }

private:
    void addPageControl();
    void showReachedPage(std::int64_t page) override;
    void showJumpedPage(std::int64_t page) override { showReachedPage(page); }
    void pageControlSelectedValueChanged();

    std::shared_ptr<platform::PageControl> pageControl;
};
