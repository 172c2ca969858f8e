#include "diagrams/LimitedBackgroundQueue.h"

#include "platform/core/Dispatch.h"

void LimitedBackgroundQueue::dispatch(platform::Task work) {
    {
        std::lock_guard lock(mutex_);
        if (running_ >= limit_) {
            waiting_.push_back(std::move(work));
            return;
        }
        ++running_;
    }
    start(std::move(work));
}

// A finished piece hands its place to the first waiting one before it leaves the background queue,
// so the queue never looks idle while work still waits here.
void LimitedBackgroundQueue::start(platform::Task work) {
    platform::dispatchBackground([this, work = std::move(work)] {
        work();
        platform::Task next;
        {
            std::lock_guard lock(mutex_);
            if (waiting_.empty()) {
                --running_;
                return;
            }
            next = std::move(waiting_.front());
            waiting_.pop_front();
        }
        start(std::move(next));
    });
}
