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

// A horizontal pager over a fixed list of views. Looping (asked for, and more than two views) keeps
// only three views in the scroll view, previous, current and next, and re-centres after each page,
// so it goes round endlessly both ways; otherwise the views lie side by side.
class OrvelPageScrollView : public platform::View, private platform::ScrollViewDelegate {
public:
    OrvelPageScrollView(platform::Rect frame, std::vector<std::shared_ptr<platform::View>> views,
                        bool isLoop = false);
    ~OrvelPageScrollView() override;

    // Looping: an immediate jump (indices -1 and the count wrap). Otherwise scrolls, animated as asked.
    void scrollToIndex(std::int64_t index, bool animated = true);
    std::int64_t getCurrentIndex() const { return currentPage; }
    std::int64_t getCount() const { return totalCount; }
    platform::ScrollView& getScrollView() const { return *scrollView; }
    bool isLooping() const { return isLoop; }
    const std::vector<std::shared_ptr<platform::View>>& displayViews() const { return displayViews_; }

    std::function<void(platform::Point)> didScrollBlock;  // not while looping
    std::function<void(std::int64_t)> didEndScrollingAnimationBlock;
    std::function<void(std::int64_t)> didEndDeceleratingBlock;
    std::function<void()> willBeginDraggingBlock;
    std::function<void()> didEndDraggingBlock;
    std::function<void()> willBeginDeceleratingBlock;

private:
    void refreshScrollView();
    void getCurrentDisplayViews();
    std::int64_t validPageValue(std::int64_t index) const;
    void pageFromOffset();

    void scrollViewDidScroll(platform::ScrollView&) override;
    void scrollViewDidEndScrollingAnimation(platform::ScrollView&) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override;
    void scrollViewWillBeginDragging(platform::ScrollView&) override;
    void scrollViewDidEndDragging(platform::ScrollView&, bool willDecelerate) override;
    void scrollViewWillBeginDecelerating(platform::ScrollView&) override;

    std::shared_ptr<platform::ScrollView> scrollView;
    std::vector<std::shared_ptr<platform::View>> subViews;
    std::vector<std::shared_ptr<platform::View>> displayViews_;
    std::int64_t currentPage = 0;
    std::int64_t totalCount = 0;
    bool isLoop = false;
};
