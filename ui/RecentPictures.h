#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace platform {
class Image;
}

// The pictures of the last few addresses shown, so a view that shows one of them again takes it from
// here instead of fetching it again, as a carousel going round its pages does. It holds no more than
// its capacity, however many addresses pass.
class RecentPictures {
public:
    explicit RecentPictures(std::size_t capacity) : capacity_(capacity) {}

    // The picture kept for the address, which becomes the most recent; null when none is kept.
    std::shared_ptr<platform::Image> find(const std::string& address);
    // Keeps the picture as the most recent, forgetting the least recent beyond the capacity.
    void keep(const std::string& address, std::shared_ptr<platform::Image> picture);
    std::size_t size() const { return kept_.size(); }

private:
    std::size_t capacity_;
    std::deque<std::pair<std::string, std::shared_ptr<platform::Image>>> kept_;  // the most recent first
};
