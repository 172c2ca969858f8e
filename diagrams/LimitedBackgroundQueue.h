#pragma once
#include "platform/core/RunLoop.h"

#include <cstdint>
#include <deque>
#include <mutex>

// Runs its work on the background queue, at most `limit` pieces at once; the rest wait in order. For
// work that is bound by memory bandwidth and holds a large buffer while it runs: more of it at once
// finishes no sooner and only holds more memory.
class LimitedBackgroundQueue {
public:
    explicit LimitedBackgroundQueue(int limit) : limit_(limit) {}

    void dispatch(platform::Task work);

private:
    // A piece keeps the run loop generation it was dispatched in, as the background queue's own work
    // does, so what it posts back after waiting here still counts as that generation's.
    struct Piece {
        platform::Task work;
        std::uint64_t generation = 0;
    };
    void start(Piece piece);

    const int limit_;
    std::mutex mutex_;
    std::deque<Piece> waiting_;
    int running_ = 0;
};
