#include "diagrams/LimitedBackgroundQueue.h"

#include "platform/core/Dispatch.h"

void LimitedBackgroundQueue::dispatch(Work work, platform::Task started) {
    Piece piece{std::move(work), std::move(started), platform::RunLoop::main().workGeneration()};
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

void LimitedBackgroundQueue::start(Piece piece) {
    platform::RunLoop::GenerationScope scope(piece.generation);
    if (piece.started) piece.started();
    platform::dispatchBackground(
        [this, work = std::move(piece.work)] { work(std::make_shared<Place>(*this)); });
}

// A place let go by a piece still on the background queue passes on before the piece leaves it, and one
// let go on the main thread passes on while the main thread works, so the queues never both look idle
// while work still waits here.
void LimitedBackgroundQueue::leave() {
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
}
