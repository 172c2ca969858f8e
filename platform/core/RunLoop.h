#pragma once
#include "platform/core/Date.h"

#include <poll.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>

namespace platform {

using Task = std::function<void()>;
using TimerId = std::uint64_t;
using WatchId = std::uint64_t;
// What poll() saw of a watched descriptor (POLLIN, POLLOUT, POLLERR, POLLHUP); 0 when its deadline passed.
using WatchCallback = std::function<void(short ready)>;

// Names a delayed call the way the phone does ("perform after delay"): by target, action and argument,
// so a later call can cancel it before it is rescheduled.
struct DelayKey {
    const void* target = nullptr;
    std::string action;
    std::string argument;
    bool operator==(const DelayKey&) const = default;
};

// The main thread's loop: FIFO tasks, timers and delayed calls on one clock. The app runs it on the
// real clock; tests switch it to a virtual clock and move time with advance().
class RunLoop {
public:
    static RunLoop& main();

    // Seconds on the loop's clock (monotonic); the wall-clock date moves with it.
    double now() const;
    Date currentDate() const;

    // Thread-safe: queue a task to run on the loop's thread, after those already queued. A task posted
    // by work of an earlier generation (see GenerationScope) is dropped.
    void post(Task task);
    // Whether posted tasks wait to run; thread-safe.
    bool hasPostedTasks() const;
    // Thread-safe: a runUntil waiting for tasks looks at its predicate again, for a change it cannot
    // see come in as a task (a transfer or background job that has ended).
    void wake();

    // Every reset of the loop (each test's start) begins a new generation. Work that began in an earlier
    // one and posts its result back later (a network answer, a background job) is dropped, so nothing
    // of a finished test reaches the next. The app never resets its loop: it stays in one generation.
    std::uint64_t generation() const { return generation_.load(); }
    // The generation that work on the calling thread belongs to: the one a GenerationScope set, else
    // the current one.
    std::uint64_t workGeneration() const;
    // Marks the work run on this thread, within the scope, as begun in `generation`.
    class GenerationScope {
    public:
        explicit GenerationScope(std::uint64_t generation);
        ~GenerationScope();
        GenerationScope(const GenerationScope&) = delete;
        GenerationScope& operator=(const GenerationScope&) = delete;

    private:
        std::optional<std::uint64_t> outer_;
    };

    TimerId addTimer(double interval, bool repeats, Task task);
    // A repeating timer whose first firing comes after `firstDelay` and the others `interval` apart, so
    // its firings can be put on a grid of the clock.
    TimerId addRepeatingTimer(double firstDelay, double interval, Task task);
    TimerId performAfterDelay(double delay, Task task);
    TimerId performAfterDelay(DelayKey key, double delay, Task task);
    void cancel(TimerId id);
    void cancelPerform(const DelayKey& key);          // every pending call with exactly this key
    void cancelPerformsOfTarget(const void* target);  // every pending call of the target
    bool isPending(TimerId id) const;

    // Real clock: run until stop() is called.
    void run();
    void stop();

    // Runs queued tasks and due timers without waiting, until nothing is ready; true when anything ran.
    bool runUntilIdle();
    // How many tasks and timers have run so far: when it has not moved, nothing on the main thread can
    // have changed what the screen shows.
    std::uint64_t activityCount() const { return activity_.load(); }
    // Seconds until the earliest timer falls due (0 when one is overdue); infinity when there is none.
    double secondsUntilNextTimer() const;
    // Called on the posting thread after each post(), so a host sleeping in its own event wait wakes up
    // for the task; empty for none. Set it on the loop's thread while nothing else posts.
    void setPostObserver(std::function<void()> observer);

    // Waits for tasks posted from other threads (for instance network completions) and runs them
    // until the predicate holds; false when it still does not after the wall-time limit.
    bool runUntil(const std::function<bool()>& done, double wallSecondsLimit = 30.0);

    // Loop thread only: calls `ready` on the loop's thread whenever poll() finds the descriptor ready for
    // `events` (POLLIN, POLLOUT); a descriptor of -1 watches nothing but its deadline. Watches outlive
    // the loop's resets: they belong to whoever made them, not to a test.
    WatchId watch(int descriptor, short events, WatchCallback ready);
    void setWatchEvents(WatchId id, short events);
    // Calls the watch's callback once with 0 after so many seconds of real time, even while the loop's
    // clock is virtual; none clears it.
    void setWatchDeadline(WatchId id, std::optional<double> seconds);
    void unwatch(WatchId id);
    // Whether any watch waits on a descriptor: a host that cannot sleep in sleep() must then look often.
    bool watchesDescriptors() const;

    // Loop thread only: a host's sleep. Returns when a task is posted, wake() is called, a real timer or
    // a watch's deadline falls due, a watched descriptor or one of `extra` is ready, or after `seconds`
    // (none: no limit), having called the ready watches' callbacks. The host then runs runUntilIdle.
    void sleep(std::span<pollfd> extra, std::optional<double> seconds);

    // Virtual clock for tests: time stands still until advance() moves it, firing every timer and
    // delayed call that falls due, in order, at its exact time. Resets the loop and the clock.
    void useVirtualClock(Date start = Date::fromComponents(2026, 12, 12, 8, 0, 0));
    void useRealClock();
    bool isVirtual() const { return virtual_; }
    void advance(double seconds);

    bool isLoopThread() const { return std::this_thread::get_id() == thread_; }

private:
    RunLoop();
    ~RunLoop();

    struct Watch {
        int descriptor = -1;
        short events = 0;
        std::optional<double> deadline;        // monotonic seconds
        std::shared_ptr<WatchCallback> ready;  // shared so a callback may unwatch itself
    };

    struct Timer {
        double due = 0;
        double interval = 0;
        bool repeats = false;
        std::optional<DelayKey> key;  // only delayed calls made with a key can be cancelled by it
        Task task;
    };
    using TimerQueue = std::map<std::pair<double, std::uint64_t>, TimerId>;

    TimerId schedule(Timer timer);
    bool runPostedTasks();
    bool fireNextTimerDueBy(double time);
    double nextTimerDue() const;  // infinity when there is none
    double realSecondsUntilNextTimer() const;
    void reset();
    // Polls the wake-up descriptor, the watches and `extra` for at most `seconds` (0: a look without
    // waiting) and calls the ready watches; true when any was called.
    bool pollDescriptors(std::span<pollfd> extra, std::optional<double> seconds);
    bool callDueWatchDeadlines();
    std::optional<double> secondsUntilNextWatchDeadline() const;
    bool hasWorkReady();
    void wakeSleeper();

    mutable std::mutex mutex_;
    // The loop thread sleeps in poll() on this descriptor with its watches. A waker counts a wake-up and
    // writes to the descriptor only while the loop sleeps, so posting to a busy loop costs no system call.
    int wakeDescriptor_ = -1;
    std::atomic<std::uint64_t> wakeUps_ = 0;
    std::atomic<bool> sleeping_ = false;
    std::uint64_t wakeUpsSeen_ = 0;     // loop thread: the count when it last looked for work
    std::map<WatchId, Watch> watches_;  // loop thread only
    WatchId nextWatchId_ = 1;
    std::deque<Task> tasks_;
    std::map<TimerId, Timer> timers_;
    TimerQueue queue_;  // (due, sequence) -> timer, so equal times fire in scheduling order
    std::uint64_t nextId_ = 1;
    std::uint64_t nextSequence_ = 1;

    std::thread::id thread_;
    bool virtual_ = false;
    bool stopping_ = false;
    double virtualNow_ = 0;
    Date virtualStart_;
    double realOrigin_ = 0;
    std::atomic<std::uint64_t> generation_ = 1;
    std::atomic<std::uint64_t> activity_ = 0;
    std::function<void()> postObserver_;  // guarded by mutex_
};

}  // namespace platform
