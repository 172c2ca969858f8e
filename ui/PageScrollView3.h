#pragma once
#include "ui/HomeScrollPageControl.h"
#include "ui/PageScrollViewBase.h"

// The home screen's function grid: small blue-and-grey dots under the pages, on a light grey ground;
// a tap on a dot takes its page at once and scrolls there.
class PageScrollView3 : public PageScrollViewBase, private HomeScrollPageControlDelegate {
public:
    PageScrollView3(platform::Rect frame, std::int64_t pageNum);

    HomeScrollPageControl& getPageControl() const { return *pageControl; }

private:
    void showReachedPage(std::int64_t page) override { pageControl->setCurrentPage(page); }
    void showJumpedPage(std::int64_t page) override { pageControl->setCurrentPage(page); }
    void pageControlPageDidChange(HomeScrollPageControl& control) override;

    std::shared_ptr<HomeScrollPageControl> pageControl;
};
