#pragma once
#include "platform/core/RunLoop.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// Runs its work on the background queue, at most `limit` pieces at once; the rest wait in order. For
// work that is bound by memory bandwidth and holds a large buffer: more of it at once finishes no
// sooner and only holds more memory. A piece is handed its place and may keep it after it returns,
// while what it made travels on: the next waiting piece starts only when the place is let go.
class LimitedBackgroundQueue {
public:
    // A running piece's place; the next waiting piece takes it when the last copy is gone.
    class Place {
    public:
        explicit Place(LimitedBackgroundQueue& queue) : queue_(queue) {}
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        ~Place() { queue_.leave(); }

    private:
        LimitedBackgroundQueue& queue_;
    };
    using Work = std::function<void(std::shared_ptr<Place>)>;

    explicit LimitedBackgroundQueue(int limit) : limit_(limit) {}

    // `started` runs when the piece gets its place, on the thread that gives it, before the piece is queued.
    void dispatch(Work work, platform::Task started = {});

private:
    // A piece keeps the run loop generation it was dispatched in, as the background queue's own work
    // does, so what it posts back after waiting here still counts as that generation's.
    struct Piece {
        Work work;
        platform::Task started;
        std::uint64_t generation = 0;
    };
    void start(Piece piece);
    void leave();

    const int limit_;
    std::mutex mutex_;
    std::deque<Piece> waiting_;
    int running_ = 0;
};
