/*
 * Broadcasts named notifications synchronously on the posting thread: post first collects the ids
 * of the matching observations, then looks each one up again and calls it. Ids come from a counter
 * that only goes up, so a stale id cannot match a newer observation.
 */
#include "platform/core/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* owner, std::string name, Observer observer) {
    observations_.push_back({nextId_++, owner, std::move(name), std::move(observer)});
}

void NotificationCenter::removeObserver(const void* owner) {
    // The owner is compared by address only and is not dereferenced.
    std::erase_if(observations_, [&](const Observation& o) { return o.owner == owner; });
}

void NotificationCenter::post(std::string name, std::any object, Json userInfo) {
    const Notification notification{std::move(name), std::move(object), std::move(userInfo)};
    // Ids, not pointers: an observer that adds another may make the vector reallocate.
    std::vector<std::uint64_t> due;
    for (const auto& o : observations_) {
        if (o.name == notification.name) due.push_back(o.id);
    }
    for (const std::uint64_t id : due) {
        const auto found = std::find_if(observations_.begin(), observations_.end(),
                                        [&](const Observation& o) { return o.id == id; });
        if (found == observations_.end()) continue;  // removed by an earlier observer of this post
        const Observer observer = found->observer;   // the observer may remove itself while it runs
        observer(notification);
    }
}

}  // namespace platform
