#pragma once
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/view/View.h"
#include "ui/ReusedViews.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace platform {
class ScrollView;
}

// What the three paging grids share: full-size pages side by side in a paging scroll view, the owning
// screen told the page index whenever a scroll comes to rest. A pager of a few fixed pages has a blank
// view per page for the owner to fill; a pager over a list asks its owner for the views of the shown page
// and its neighbours only, as they come, and gives back for reuse those that go, so it costs what it shows
// however long the list. The members differ only in the indicator under the pages.
class PageScrollViewBase : public platform::View, private platform::ScrollViewDelegate {
public:
    using PageView = ReusedViews::MakeView;

    ~PageScrollViewBase() override;

    // Adds the view on top of the blank page with that index (below the page count).
    void addView(std::shared_ptr<platform::View> view, std::int64_t index);
    void raiseDelegateAction(std::int64_t index);  // runs selectPageBlock
    // Without animation the callback runs at once; with it, when the scroll ends.
    void scrollToIndex(int index, bool animate = true);
    void scrollNext();  // one page on, animated; callers stop at the last page
    int getCurrentIndex() const { return static_cast<int>(myCurrentPage); }
    int getCount() const { return static_cast<int>(totalCount); }
    platform::ScrollView& scrollView() const { return *outScrollView; }

    // The view of a page while it has one (it is shown or beside the shown one); null otherwise.
    std::shared_ptr<platform::View> pageView(std::int64_t page) const { return pages_->viewOf(page); }
    // The pages that have views now, with their views.
    const std::map<std::int64_t, std::shared_ptr<platform::View>>& pageViews() const {
        return pages_->shown();
    }
    int pageViewsMade() const { return pages_->viewsMade(); }

    std::function<void(std::int64_t)> selectPageBlock;
    // Runs as a page's view leaves to be reused for another page.
    std::function<void(std::int64_t page, platform::View& view)> pageViewGoneBlock;

protected:
    // A blank view for every page, all kept.
    PageScrollViewBase(platform::Rect frame, std::int64_t pageCount, unsigned pageAutoresizing);
    // Views from `pageView` for the pages beside the shown one, the first asked for while it is built.
    PageScrollViewBase(platform::Rect frame, std::int64_t pageCount, PageView pageView,
                       unsigned pageAutoresizing);
    // The indicator follows a page reached by scrolling, and one jumped to without animation.
    virtual void showReachedPage(std::int64_t page) = 0;
    virtual void showJumpedPage(std::int64_t page) = 0;
    void scrollToPageAnimated(std::int64_t page);
    // The area under the pages where the indicator goes.
    platform::Rect indicatorFrame() const;

    std::int64_t myCurrentPage = 0;

private:
    PageScrollViewBase(platform::Rect frame, std::int64_t pageCount, PageView pageView,
                       unsigned pageAutoresizing, bool keepsEveryPage);
    void showPagesBesideOffset();
    platform::Rect pageFrame(std::int64_t page) const;
    void pageReached();
    void scrollViewDidScroll(platform::ScrollView&) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override { pageReached(); }
    void scrollViewDidEndScrollingAnimation(platform::ScrollView&) override { pageReached(); }

    std::shared_ptr<platform::ScrollView> outScrollView;
    std::unique_ptr<ReusedViews> pages_;
    std::int64_t totalCount = 0;
    unsigned pageAutoresizing_ = 0;
    bool keepsEveryPage_ = false;
};
