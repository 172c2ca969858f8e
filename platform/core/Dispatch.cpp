#include "platform/core/Dispatch.h"

#include "platform/core/Processors.h"
#include "platform/core/ThreadPriority.h"

#include <algorithm>

namespace platform {
namespace {

// The stop flag of the queue whose worker this thread is; null off the queue.
thread_local const std::atomic<bool>* workerStopFlag = nullptr;

// Set as the shared queue ends at exit: work handed to it later (by a capture another exit handler lets
// go) is dropped, as the work still queued then was.
constinit std::atomic<bool> sharedQueueEnded = false;

}  // namespace

bool backgroundWorkStopping() {
    return workerStopFlag && workerStopFlag->load(std::memory_order_relaxed);
}

BackgroundQueue& BackgroundQueue::shared() {
    // As many workers as processors the app may use: more would only take turns with the main thread.
    static struct Shared {
        BackgroundQueue queue{std::clamp(usableProcessorCount(), 2u, 8u)};
        ~Shared() { sharedQueueEnded = true; }
    } shared;
    return shared.queue;
}

BackgroundQueue::BackgroundQueue(unsigned workerCount) {
    for (unsigned i = 0; i < workerCount; ++i) {
        workers_.emplace_back([this] {
            lowerCurrentThreadToBackground();  // decoding and rendering must not hold up a frame
            workerStopFlag = &stopping_;
            workerLoop();
        });
    }
}

// Queued work is dropped, not run, and its captures go here, on the ending thread; running work sees
// the stop flag at its next check.
BackgroundQueue::~BackgroundQueue() {
    std::deque<Work> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(work_);
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void BackgroundQueue::dispatch(Task work) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        work_.push_back({std::move(work), RunLoop::main().workGeneration()});
        wake = needsWakeLocked();
    }
    if (wake) wake_.notify_one();
}

bool BackgroundQueue::needsWakeLocked() {
    if (wakeInFlight_ || sleeping_ == 0 || work_.empty() || manual_) return false;
    wakeInFlight_ = true;
    return true;
}

// Work left queued in manual mode starts as any queued work does: one worker woken, which wakes the next.
void BackgroundQueue::setManual(bool manual) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        manual_ = manual;
        wake = needsWakeLocked();
    }
    if (wake) wake_.notify_one();
}

int BackgroundQueue::runPending() {
    int ran = 0;
    for (;;) {
        Work work;
        {
            std::lock_guard lock(mutex_);
            if (work_.empty()) return ran;
            work = std::move(work_.front());
            work_.pop_front();
        }
        work.run();
        ++ran;
    }
}

void BackgroundQueue::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return (work_.empty() || manual_) && busy_ == 0; });
}

bool BackgroundQueue::isIdle() const {
    std::lock_guard lock(mutex_);
    return work_.empty() && busy_ == 0;
}

void BackgroundQueue::Work::run() {
    RunLoop::GenerationScope scope(generation);
    task();
    task = nullptr;  // its captures go within the scope too
}

// Any worker back from a wait clears the wake in flight, the woken one or not: a wake too many only
// finds the queue empty, while one missed would leave work waiting.
void BackgroundQueue::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        while (!stopping_ && (manual_ || work_.empty())) {
            ++sleeping_;
            wake_.wait(lock);
            --sleeping_;
            wakeInFlight_ = false;
        }
        if (stopping_) return;
        Work work = std::move(work_.front());
        work_.pop_front();
        if (needsWakeLocked()) wake_.notify_one();
        ++busy_;
        lock.unlock();
        work.run();  // also releases the captures, off the lock
        lock.lock();
        --busy_;
        if (busy_ == 0 && work_.empty()) {
            idle_.notify_all();
            RunLoop::main().wake();  // for a test waiting on the main thread for the queue to be idle
        }
    }
}

void dispatchMain(Task task) {
    RunLoop::main().post(std::move(task));
}

void dispatchBackground(Task work) {
    if (sharedQueueEnded) return;
    BackgroundQueue::shared().dispatch(std::move(work));
}

void dispatchBackgroundThenMain(Task work, Task then) {
    dispatchBackground([work = std::move(work), then = std::move(then)]() mutable {
        if (work) work();
        if (then) dispatchMain(std::move(then));
    });
}

std::shared_ptr<DispatchGroup> DispatchGroup::create() {
    return std::shared_ptr<DispatchGroup>(new DispatchGroup());
}

void DispatchGroup::enter() {
    std::lock_guard lock(mutex_);
    ++pending_;
}

void DispatchGroup::leave() {
    std::unique_lock lock(mutex_);
    --pending_;
    fireIfEmptyLocked(lock);
}

void DispatchGroup::async(Task work) {
    enter();
    dispatchBackground([self = shared_from_this(), work = std::move(work)] {
        work();
        self->leave();
    });
}

void DispatchGroup::notify(Task task) {
    std::unique_lock lock(mutex_);
    notifications_.push_back(std::move(task));
    fireIfEmptyLocked(lock);
}

void DispatchGroup::fireIfEmptyLocked(std::unique_lock<std::mutex>& lock) {
    if (pending_ > 0 || notifications_.empty()) return;
    std::vector<Task> ready;
    ready.swap(notifications_);
    lock.unlock();
    for (Task& task : ready) dispatchMain(std::move(task));
}

}  // namespace platform
