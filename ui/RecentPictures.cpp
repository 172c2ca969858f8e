/*
 * Keeps pictures in a deque ordered by last use, where both finding and keeping an address move it
 * to the front, so the back is the one to drop.
 */
#include "ui/RecentPictures.h"

#include <algorithm>

std::shared_ptr<platform::Image> RecentPictures::find(const std::string& address) {
    const auto found = std::ranges::find(kept_, address, &decltype(kept_)::value_type::first);
    if (found == kept_.end()) return nullptr;
    auto entry = std::move(*found);
    kept_.erase(found);
    kept_.push_front(std::move(entry));
    return kept_.front().second;
}

void RecentPictures::keep(const std::string& address, std::shared_ptr<platform::Image> picture) {
    if (!picture || capacity_ == 0) return;
    // A successful find has moved the entry to the front, so only its picture needs replacing.
    if (find(address)) {
        kept_.front().second = std::move(picture);
        return;
    }
    kept_.emplace_front(address, std::move(picture));
    if (kept_.size() > capacity_) kept_.pop_back();
}
