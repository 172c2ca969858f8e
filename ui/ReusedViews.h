#pragma once
#include "platform/ui/view/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
class View;
}

// The views of the items of a list that lie on screen or beside it, in one container: asked of the owner
// as items come and given back for reuse as they go, as a table does its cells, so a list costs the views
// it shows however long it is.
class ReusedViews {
public:
    // The view that shows `item`: `reusable` is a view no item needs now (null when there is none), to
    // fill with the item, or to ignore for a new view. A null answer stands for a blank view.
    using MakeView = std::function<std::shared_ptr<platform::View>(std::int64_t item,
                                                                   std::shared_ptr<platform::View> reusable)>;
    // Where the view of `item` goes, the item being the `slot`-th of those shown.
    using FrameOf = std::function<platform::Rect(std::int64_t item, std::size_t slot)>;

    ReusedViews(platform::View& container, MakeView makeView);

    // Shows exactly `items`, in that order; the views of the items before go back first, so that the items
    // coming take them.
    void show(const std::vector<std::int64_t>& items, const FrameOf& frameOf);
    void showRange(std::int64_t first, std::int64_t last, const FrameOf& frameOf);  // first to last
    void hideAll();

    // The items of `extent` each, in a row of `count`, that lie at `offset` along it, and one more on either
    // side, so a drag never finds an item missing; first to last, empty (first > last) for none.
    static std::pair<std::int64_t, std::int64_t> itemsBeside(double offset, double extent,
                                                             std::int64_t count);

    // The view of an item while it has one; null otherwise.
    std::shared_ptr<platform::View> viewOf(std::int64_t item) const;
    const std::map<std::int64_t, std::shared_ptr<platform::View>>& shown() const { return shown_; }
    int viewsMade() const { return viewsMade_; }

    // Runs as a view goes back, with the item it showed: where what a view does for its item (a picture
    // load) ends as it leaves.
    std::function<void(std::int64_t item, platform::View& view)> onViewGone;

private:
    std::shared_ptr<platform::View> viewFor(std::int64_t item);

    platform::View& container_;
    MakeView makeView_;
    std::map<std::int64_t, std::shared_ptr<platform::View>> shown_;
    std::vector<std::shared_ptr<platform::View>> spare_;
    int viewsMade_ = 0;
};
