#include "diagrams/LimitedBackgroundQueue.h"

#include "platform/core/Dispatch.h"

void LimitedBackgroundQueue::dispatch(platform::Task work) {
    Piece piece{std::move(work), platform::RunLoop::main().workGeneration()};
    {
        std::lock_guard lock(mutex_);
        if (running_ >= limit_) {
            waiting_.push_back(std::move(piece));
            return;
        }
        ++running_;
    }
    start(std::move(piece));
}

// A finished piece hands its place to the first waiting one before it leaves the background queue,
// so the queue never looks idle while work still waits here.
void LimitedBackgroundQueue::start(Piece piece) {
    platform::RunLoop::GenerationScope scope(piece.generation);
    platform::dispatchBackground([this, work = std::move(piece.work)] {
        work();
        Piece next;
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
