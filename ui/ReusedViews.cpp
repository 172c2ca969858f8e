/*
 * Keeps a map from item to the view showing it, and a stock of spare views. A call to show first
 * takes away the views of items no longer wanted, then gives each wanted item its view, so views
 * freed in the first pass can serve the second.
 */
#include "ui/ReusedViews.h"

#include "platform/ui/view/View.h"

#include <algorithm>
#include <cmath>

ReusedViews::ReusedViews(platform::View& container, MakeView makeView)
    : container_(container), makeView_(std::move(makeView)) {}

void ReusedViews::show(const std::vector<std::int64_t>& items, const FrameOf& frameOf) {
    for (auto shown = shown_.begin(); shown != shown_.end();) {
        if (std::ranges::find(items, shown->first) != items.end()) {
            ++shown;
            continue;
        }
        auto view = std::move(shown->second);
        const std::int64_t item = shown->first;
        // The entry leaves the map before onViewGone runs, so viewOf no longer finds the item by
        // then.
        shown = shown_.erase(shown);
        view->removeFromSuperview();
        if (onViewGone) onViewGone(item, *view);
        spare_.push_back(std::move(view));
    }
    for (std::size_t slot = 0; slot < items.size(); ++slot) {
        // A new item gets an empty entry here, which the next line fills.
        auto& view = shown_[items[slot]];
        if (!view) view = viewFor(items[slot]);
        // Views that stay are placed again too, so they follow a changed slot or size.
        view->setFrame(frameOf(items[slot], slot));
        if (view->superview() != &container_) container_.addSubview(view);
    }
}

void ReusedViews::showRange(std::int64_t first, std::int64_t last, const FrameOf& frameOf) {
    std::vector<std::int64_t> items;
    for (std::int64_t item = first; item <= last; ++item) items.push_back(item);
    show(items, frameOf);
}

void ReusedViews::hideAll() {
    show({}, [](std::int64_t, std::size_t) { return platform::Rect{}; });
}

std::pair<std::int64_t, std::int64_t> ReusedViews::itemsBeside(double offset, double extent,
                                                               std::int64_t count) {
    // An empty range, with last below first, makes showRange show nothing.
    if (extent <= 0 || count <= 0) return {0, -1};
    const double at = offset / extent;
    // At rest on item 2 this gives 1 to 3; halfway between items 1 and 2 it gives 0 to 3, cut to
    // the items there are.
    return {std::max<std::int64_t>(static_cast<std::int64_t>(std::floor(at)) - 1, 0),
            std::min<std::int64_t>(static_cast<std::int64_t>(std::ceil(at)) + 1, count - 1)};
}

std::shared_ptr<platform::View> ReusedViews::viewFor(std::int64_t item) {
    std::shared_ptr<platform::View> spare;
    if (!spare_.empty()) {
        spare = std::move(spare_.back());
        spare_.pop_back();
    }
    // Noted before the move empties spare, to tell afterwards whether the builder reused it.
    const platform::View* given = spare.get();
    auto view = makeView_(item, std::move(spare));
    if (!view) view = std::make_shared<platform::View>();
    if (view.get() != given) ++viewsMade_;
    return view;
}

std::shared_ptr<platform::View> ReusedViews::viewOf(std::int64_t item) const {
    const auto shown = shown_.find(item);
    return shown == shown_.end() ? nullptr : shown->second;
}
