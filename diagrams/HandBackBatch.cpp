/*
 * Counts running pieces under a mutex; the finish that brings the count to zero posts everything
 * gathered.
 */
#include "diagrams/HandBackBatch.h"

#include "platform/core/Dispatch.h"

#include <utility>

void HandBackBatch::started() {
    std::lock_guard lock(mutex_);
    ++running_;
}

void HandBackBatch::finished(platform::Task handBack) {
    std::vector<platform::Task> ready;
    {
        std::lock_guard lock(mutex_);
        gathered_.push_back(std::move(handBack));
        // After two starts the first finish leaves 1 and returns; the second posts both.
        if (--running_ > 0) return;
        ready = std::exchange(gathered_, {});
    }
    platform::dispatchMain([ready = std::move(ready)]() mutable {
        for (platform::Task& handBack : ready) handBack();
        ready.clear();
    });
}
