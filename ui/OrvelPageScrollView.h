#pragma once
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/view/View.h"
#include "ui/ReusedViews.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class ScrollView;
}

// A horizontal pager over a number of pages whose views it asks for as they come beside the shown page
// and gives back for reuse as they go, as a table does its cells, so it costs what it shows however
// many pages it has. Looping (asked for, and more than two pages) keeps three views in the scroll view,
// previous, current and next, and re-centres after each page, so it goes round endlessly both ways;
// otherwise the pages lie side by side and only the shown ones and their neighbours have views.
class OrvelPageScrollView : public platform::View, private platform::ScrollViewDelegate {
public:
    // The view that shows `page`: `reusable` is a view the pager no longer shows (null when it has none),
    // to fill with the page, or to ignore for a new view.
    using PageView = ReusedViews::MakeView;

    OrvelPageScrollView(platform::Rect frame, std::int64_t count, PageView pageView, bool isLoop = false);
    ~OrvelPageScrollView() override;

    // Looping: an immediate jump (indices -1 and the count wrap). Otherwise scrolls, animated as asked.
    void scrollToIndex(std::int64_t index, bool animated = true);
    std::int64_t getCurrentIndex() const { return currentPage; }
    std::int64_t getCount() const { return totalCount; }
    platform::ScrollView& getScrollView() const { return *scrollView; }
    bool isLooping() const { return isLoop; }
    // The views in the scroll view, left to right.
    const std::vector<std::shared_ptr<platform::View>>& displayViews() const { return displayViews_; }

    std::function<void(platform::Point)> didScrollBlock;  // not while looping
    std::function<void(std::int64_t)> didEndScrollingAnimationBlock;
    std::function<void(std::int64_t)> didEndDeceleratingBlock;
    std::function<void()> willBeginDraggingBlock;
    std::function<void()> didEndDraggingBlock;
    std::function<void()> willBeginDeceleratingBlock;

private:
    void refreshScrollView();
    void showPagesBesideOffset();
    // Puts the views of `pages` in the scroll view, the i-th at `left(i)`, and gives back the rest.
    void showPages(const std::vector<std::int64_t>& pages, const std::function<double(size_t)>& left);
    std::int64_t validPageValue(std::int64_t index) const;
    void pageFromOffset();

    void scrollViewDidScroll(platform::ScrollView&) override;
    void scrollViewDidEndScrollingAnimation(platform::ScrollView&) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override;
    void scrollViewWillBeginDragging(platform::ScrollView&) override;
    void scrollViewDidEndDragging(platform::ScrollView&, bool willDecelerate) override;
    void scrollViewWillBeginDecelerating(platform::ScrollView&) override;

    std::shared_ptr<platform::ScrollView> scrollView;
    std::unique_ptr<ReusedViews> pages_;
    std::vector<std::shared_ptr<platform::View>> displayViews_;
    std::int64_t currentPage = 0;
    std::int64_t totalCount = 0;
    bool isLoop = false;
};
