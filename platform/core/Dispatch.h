#pragma once
#include "platform/core/RunLoop.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// The global background queue: a pool of worker threads. Tests can switch it to manual mode, where
// work waits until the test runs it, so completions land at a known point. Its end (the app's quit)
// drops the work still queued and tells the running work to stop (see backgroundWorkStopping), so
// quitting waits for no picture still being decoded.
class BackgroundQueue {
public:
    static BackgroundQueue& shared();
    explicit BackgroundQueue(unsigned workerCount);
    ~BackgroundQueue();

    void dispatch(Task work);

    void setManual(bool manual);
    // Manual mode: runs the queued work (and work it queues) on the calling thread; returns how much ran.
    int runPending();
    // Threaded mode: blocks until the queue is empty and no worker is busy.
    void waitUntilIdle();
    // No work queued or running (queued work counts in manual mode too).
    bool isIdle() const;

private:
    void workerLoop();
    // Under the lock: whether a sleeping worker must be woken for queued work. One wake at a time: the
    // woken worker wakes the next if work is still queued, so a thread that queues several pieces at
    // once (the main thread passing places on) pays for one wake, not one per piece.
    bool needsWakeLocked();

    // Work with the run loop generation it was dispatched in, so it posts back to that generation.
    struct Work {
        Task task;
        std::uint64_t generation = 0;
        void run();
    };

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Work> work_;
    std::vector<std::thread> workers_;
    int busy_ = 0;
    int sleeping_ = 0;           // workers waiting for work
    bool wakeInFlight_ = false;  // a sleeping worker was woken and has not yet looked at the queue
    bool manual_ = false;
    std::atomic<bool> stopping_ = false;  // read by the running work without the lock
};

// Whether the background queue running the calling thread is ending: long work (decoding or filtering
// a large picture) checks it now and then and gives up, its result unused. False off the queue.
bool backgroundWorkStopping();

void dispatchMain(Task task);
void dispatchBackground(Task work);
// Runs `work` on the background queue, then `then` on the main run loop.
void dispatchBackgroundThenMain(Task work, Task then);

// Tracks a set of background jobs and tells the main run loop when all have finished.
class DispatchGroup : public std::enable_shared_from_this<DispatchGroup> {
public:
    static std::shared_ptr<DispatchGroup> create();

    void enter();
    void leave();
    void async(Task work);  // enter, run on the background queue, leave
    // Runs `task` on the main run loop once the group is empty (at once if it already is).
    void notify(Task task);

private:
    DispatchGroup() = default;
    void fireIfEmptyLocked(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    int pending_ = 0;
    std::vector<Task> notifications_;
};

}  // namespace platform
