#pragma once
#include "platform/core/RunLoop.h"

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
    void start(platform::Task work);

    const int limit_;
    std::mutex mutex_;
    std::deque<platform::Task> waiting_;
    int running_ = 0;
};
