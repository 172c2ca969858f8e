#pragma once
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/view/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class ScrollView;
}

// What the three paging grids share: a fixed number of blank, full-size pages side by side in a
// paging scroll view, filled by the owning screen, which is told the page index whenever a scroll
// comes to rest. The members differ only in the indicator under the pages.
class PageScrollViewBase : public platform::View, private platform::ScrollViewDelegate {
public:
    ~PageScrollViewBase() override;

    // Adds the view on top of the page with that index (below the page count).
    void addView(std::shared_ptr<platform::View> view, std::int64_t index);
    void raiseDelegateAction(std::int64_t index);  // runs selectPageBlock
    // Without animation the callback runs at once; with it, when the scroll ends.
    void scrollToIndex(int index, bool animate = true);
    void scrollNext();  // one page on, animated; callers stop at the last page
    int getCurrentIndex() const { return static_cast<int>(myCurrentPage); }
    int getCount() const { return static_cast<int>(totalCount); }
    platform::ScrollView& scrollView() const { return *outScrollView; }
    const std::vector<std::shared_ptr<platform::View>>& pages() const { return subViews; }

    std::function<void(std::int64_t)> selectPageBlock;

protected:
    PageScrollViewBase(platform::Rect frame, std::int64_t pageCount, unsigned pageAutoresizing);
    // The indicator follows a page reached by scrolling, and one jumped to without animation.
    virtual void showReachedPage(std::int64_t page) = 0;
    virtual void showJumpedPage(std::int64_t page) = 0;
    void scrollToPageAnimated(std::int64_t page);
    // The area under the pages where the indicator goes.
    platform::Rect indicatorFrame() const;

    std::int64_t myCurrentPage = 0;

private:
    void pageReached();
    void scrollViewDidEndDecelerating(platform::ScrollView&) override { pageReached(); }
    void scrollViewDidEndScrollingAnimation(platform::ScrollView&) override { pageReached(); }

    std::shared_ptr<platform::ScrollView> outScrollView;
    std::vector<std::shared_ptr<platform::View>> subViews;
    std::int64_t totalCount = 0;
};
