#pragma once
#include "ui/PageScrollViewBase.h"

namespace platform {
class Label;
}

// The paging grid of camera play mode: a counter "3/5" under the pages instead of dots.
class PageScrollView2 : public PageScrollViewBase {
public:
    PageScrollView2(platform::Rect frame, std::int64_t pageNum, PageView pageView);

    platform::Label& getNaviLabel() const { return *lbNavi; }
    void proccessLabel();  // writes the counter for the current page

private:
    void showReachedPage(std::int64_t) override { proccessLabel(); }
    // A jump without animation leaves the counter as it was until the next page is reached.
    void showJumpedPage(std::int64_t) override {}

    std::shared_ptr<platform::Label> lbNavi;
};
