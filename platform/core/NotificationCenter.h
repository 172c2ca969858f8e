#pragma once
#include "platform/core/Json.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Notification {
    std::string name;
    std::any object;  // the sender's payload, if any
    Json userInfo;    // a dictionary, or absent
};

// Application-wide broadcast of named notifications, used on the main thread. Observers are blocks
// owned by an owner, and an owner removes all of its observations at once.
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    void addObserver(const void* owner, std::string name, Observer observer);
    void removeObserver(const void* owner);
    // Calls every observer of the name, in the order they were added; observers added or removed
    // during the post take effect from the next post (a removed one is not called).
    void post(std::string name, std::any object = {}, Json userInfo = {});

private:
    NotificationCenter() = default;

    struct Observation {
        std::uint64_t id;
        const void* owner;
        std::string name;
        Observer observer;
    };
    std::vector<Observation> observations_;
    std::uint64_t nextId_ = 1;
};

}  // namespace platform
