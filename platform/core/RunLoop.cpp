/*
 * Runs the loop thread's work: posted tasks, timers and callbacks of watched descriptors. Each
 * round of runUntilIdle takes the queued tasks as one batch, fires at most one timer, then looks
 * at watch deadlines and descriptors, until a round finds nothing; run and runUntil sleep in ppoll
 * between such passes. Tasks, timers and the clock are shared under mutex_, which is let go before
 * a task runs, so tasks may call back into the loop. Watches have no lock and stay on the loop
 * thread. Virtual time moves through advance, while watch deadlines keep to real time.
 */
#include "platform/core/RunLoop.h"

#include "platform/core/MonotonicClock.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace platform {

namespace {

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

constexpr double kNever = std::numeric_limits<double>::infinity();

// A wait of some seconds as poll takes it: none past (or NaN) is no wait; far-off or endless waits end
// within a day, and the caller looks again.
timespec waitOf(double seconds) {
    constexpr double kLongestWait = 86400;
    // The cap also keeps the cast to time_t in range when the wait is infinite.
    const double wait = seconds > 0 ? std::min(seconds, kLongestWait) : 0;
    // 2.25 seconds become 2 whole seconds and 250000000 nanoseconds.
    const double whole = std::floor(wait);
    return {static_cast<time_t>(whole), static_cast<long>((wait - whole) * 1e9)};
}

void drain(int descriptor) {
    std::uint64_t count = 0;
    // One read takes the whole count and sets the eventfd back to zero, however many wake-ups were
    // written. The descriptor does not block, so an already empty one returns at once; only an
    // interrupted read is repeated.
    while (read(descriptor, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

// Per thread, so a background thread can carry the generation its work began in while the others
// keep theirs.
thread_local std::optional<std::uint64_t> scopedGeneration;
// A repeating timer of no interval would fall due again at the moment it fired and hold the loop
// for ever; like the phone, it repeats at this interval instead.
constexpr double kMinimumRepeatInterval = 0.0001;

double repeatInterval(double interval) {
    return interval >= kMinimumRepeatInterval ? interval : kMinimumRepeatInterval;  // NaN too
}

}  // namespace

// The first call builds the loop and records the calling thread as the loop thread, so it belongs
// on the main thread.
RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop()
    : wakeDescriptor_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      thread_(std::this_thread::get_id()),
      realOrigin_(monotonicSeconds()) {}

RunLoop::~RunLoop() {
    if (wakeDescriptor_ >= 0) close(wakeDescriptor_);
}

double RunLoop::now() const {
    std::lock_guard lock(mutex_);
    return virtual_ ? virtualNow_ : monotonicSeconds() - realOrigin_;
}

Date RunLoop::currentDate() const {
    std::lock_guard lock(mutex_);
    return virtual_ ? virtualStart_.addingSeconds(virtualNow_) : Date{wallSeconds()};
}

void RunLoop::post(Task task) {
    Task refused;  // destroyed once the lock is let go, as its captures may post in turn
    {
        std::lock_guard lock(mutex_);
        // Checked under the lock that reset() takes, so a stale task is either refused here or cleared.
        if (scopedGeneration && *scopedGeneration != generation_) {
            refused = std::move(task);
            return;
        }
        tasks_.push_back(std::move(task));
        // Runs with mutex_ held, so the observer must not call loop methods that take the lock,
        // such as post or now.
        if (postObserver_) postObserver_();
    }
    wakeSleeper();
}

// The count moves before the flag is read, and the loop raises the flag before it compares the count:
// either the waker sees the loop asleep and writes, or the loop sees the new count and does not sleep.
void RunLoop::wakeSleeper() {
    wakeUps_.fetch_add(1, std::memory_order_seq_cst);
    if (!sleeping_.load(std::memory_order_seq_cst)) return;
    const std::uint64_t one = 1;
    while (write(wakeDescriptor_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void RunLoop::setPostObserver(std::function<void()> observer) {
    std::lock_guard lock(mutex_);
    postObserver_ = std::move(observer);
}

double RunLoop::secondsUntilNextTimer() const {
    // Read before locking: now() takes mutex_ itself, and one thread cannot lock a std::mutex
    // twice.
    const double current = now();
    std::lock_guard lock(mutex_);
    return std::max(0.0, nextTimerDue() - current);
}

void RunLoop::wake() {
    wakeSleeper();
}

bool RunLoop::hasPostedTasks() const {
    std::lock_guard lock(mutex_);
    return !tasks_.empty();
}

std::uint64_t RunLoop::workGeneration() const {
    return scopedGeneration.value_or(generation_.load());
}

// Keeps the value it replaces, so nested scopes unwind to the enclosing one.
RunLoop::GenerationScope::GenerationScope(std::uint64_t generation) : outer_(scopedGeneration) {
    scopedGeneration = generation;
}

RunLoop::GenerationScope::~GenerationScope() {
    scopedGeneration = outer_;
}

TimerId RunLoop::schedule(Timer timer) {
    TimerId id;
    {
        std::lock_guard lock(mutex_);
        const double current = virtual_ ? virtualNow_ : monotonicSeconds() - realOrigin_;
        // The timer arrives with a delay in due and leaves with a point on the loop's clock. The
        // clock is read by hand above because now() would lock again.
        timer.due += current;
        id = nextId_++;
        queue_.emplace(std::make_pair(timer.due, nextSequence_++), id);
        timers_.emplace(id, std::move(timer));
    }
    // A sleeping loop has to work out its wait anew, as this timer may be due before the one it
    // sleeps for.
    wakeSleeper();
    return id;
}

TimerId RunLoop::addTimer(double interval, bool repeats, Task task) {
    if (!repeats) return performAfterDelay(interval, std::move(task));
    const double every = repeatInterval(interval);
    return addRepeatingTimer(every, every, std::move(task));
}

TimerId RunLoop::addRepeatingTimer(double firstDelay, double interval, Task task) {
    interval = repeatInterval(interval);
    if (!(firstDelay >= 0)) firstDelay = 0;  // NaN too
    return schedule(
        {.due = firstDelay, .interval = interval, .repeats = true, .key = {}, .task = std::move(task)});
}

TimerId RunLoop::performAfterDelay(double delay, Task task) {
    return schedule({.due = delay, .interval = 0, .repeats = false, .key = {}, .task = std::move(task)});
}

TimerId RunLoop::performAfterDelay(DelayKey key, double delay, Task task) {
    return schedule(
        {.due = delay, .interval = 0, .repeats = false, .key = std::move(key), .task = std::move(task)});
}

void RunLoop::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    timers_.erase(id);  // its queue entry is skipped when it comes up
}

void RunLoop::cancelPerform(const DelayKey& key) {
    std::lock_guard lock(mutex_);
    // A timer made without a key does not match, since an empty optional differs from any key.
    std::erase_if(timers_, [&](const auto& entry) { return entry.second.key == key; });
}

void RunLoop::cancelPerformsOfTarget(const void* target) {
    std::lock_guard lock(mutex_);
    std::erase_if(timers_,
                  [&](const auto& entry) { return entry.second.key && entry.second.key->target == target; });
}

bool RunLoop::isPending(TimerId id) const {
    std::lock_guard lock(mutex_);
    return timers_.contains(id);
}

bool RunLoop::runPostedTasks() {
    // Taking the queue whole means that tasks posted by this batch wait for the next round, so a
    // task that keeps posting itself cannot hold back timers and descriptors.
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    activity_ += batch.size();
    for (Task& task : batch) task();
    return !batch.empty();
}

// The caller holds mutex_. Cancelled timers leave their queue entries behind, so the first entry
// with a live timer decides.
double RunLoop::nextTimerDue() const {
    for (const auto& [when, id] : queue_) {
        if (timers_.contains(id)) return when.first;
    }
    return kNever;
}

// Fires the earliest live timer due at or before `time`; in virtual time the clock moves to its due time.
bool RunLoop::fireNextTimerDueBy(double time) {
    Task task;
    {
        std::lock_guard lock(mutex_);
        while (!queue_.empty()) {
            auto first = queue_.begin();
            const double due = first->first.first;
            if (due > time) return false;
            const TimerId id = first->second;
            queue_.erase(first);
            auto found = timers_.find(id);
            if (found == timers_.end()) continue;  // cancelled
            Timer& timer = found->second;
            // The task sees the clock at its own due time; an overdue timer does not move it back.
            if (virtual_ && due > virtualNow_) virtualNow_ = due;
            if (timer.repeats) {
                // Copied, because the timer stays in the map and its task may cancel it while
                // running.
                task = timer.task;
                // Counted from the due time, not from the moment of firing, so lateness does not
                // add up. With an interval of 1, a timer due at 5 and first looked at at 7.3 fires
                // for 5, 6 and 7 on successive calls and is then queued for 8.
                timer.due = due + timer.interval;
                queue_.emplace(std::make_pair(timer.due, nextSequence_++), id);
            } else {
                task = std::move(timer.task);
                // Gone before its task runs, so isPending is already false inside it.
                timers_.erase(found);
            }
            break;
        }
    }
    if (!task) return false;
    ++activity_;
    task();
    return true;
}

// Ready descriptors are looked at without waiting, so answers keep coming in while a test moves a
// virtual clock.
bool RunLoop::runUntilIdle() {
    // Taken before anything is looked at: whatever is posted or woken from here on ends the next sleep.
    wakeUpsSeen_ = wakeUps_.load(std::memory_order_seq_cst);
    bool ranAny = false;
    for (;;) {
        bool worked = runPostedTasks();
        // One timer a round, so tasks it posts run before the next timer, even when that one is
        // overdue too.
        worked |= fireNextTimerDueBy(now());
        worked |= callDueWatchDeadlines();
        if (watchesDescriptors()) worked |= pollDescriptors({}, 0.0);
        if (!worked) return ranAny;
        ranAny = true;
    }
}

bool RunLoop::runUntil(const std::function<bool()>& done, double wallSecondsLimit) {
    const double deadline = monotonicSeconds() + (wallSecondsLimit > 0 ? wallSecondsLimit : 0);
    for (;;) {
        runUntilIdle();
        // Asked after a full pass and before the time is looked at, so a limit of 0 still gets one
        // pass and one check.
        if (done()) return true;
        const double left = deadline - monotonicSeconds();
        if (!(left > 0)) return false;
        sleep({}, left);
    }
}

void RunLoop::run() {
    {
        std::lock_guard lock(mutex_);
        // Cleared on entry, so only a stop() made after this point ends the run. One made during a
        // pass takes effect when that pass is over.
        stopping_ = false;
    }
    for (;;) {
        runUntilIdle();
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        // A stop() that comes just after the check has moved the wake-up count, so this sleep does
        // not wait.
        sleep({}, std::nullopt);
    }
}

void RunLoop::sleep(std::span<pollfd> extra, std::optional<double> seconds) {
    // Infinity stands for no limit: the wait stays endless only when the caller, the timers and
    // the watches all set none. An overdue timer gives a negative value, which is raised to 0
    // below.
    double wait = std::min({seconds.value_or(kNever), realSecondsUntilNextTimer(),
                            secondsUntilNextWatchDeadline().value_or(kNever)});
    pollDescriptors(extra, wait == kNever ? std::nullopt : std::optional(std::max(wait, 0.0)));
    // A poll that merely ran out of time calls no watch, so passed deadlines are dealt with here.
    callDueWatchDeadlines();
}

bool RunLoop::hasWorkReady() {
    // True when a post, a new timer, a wake() or a stop() has come since the last runUntilIdle
    // began.
    return wakeUps_.load(std::memory_order_seq_cst) != wakeUpsSeen_;
}

bool RunLoop::pollDescriptors(std::span<pollfd> extra, std::optional<double> seconds) {
    std::vector<pollfd> polled;
    std::vector<WatchId> watched;
    polled.reserve(1 + extra.size() + watches_.size());
    // The wake-up descriptor is at index 0, the caller's entries follow, then the active watches,
    // so the watch at watched[i] has its answer at 1 + extra.size() + i.
    polled.push_back({wakeDescriptor_, POLLIN, 0});
    polled.insert(polled.end(), extra.begin(), extra.end());
    for (const auto& [id, watch] : watches_) {
        if (watch.descriptor < 0 || watch.events == 0) continue;
        polled.push_back({watch.descriptor, watch.events, 0});
        watched.push_back(id);
    }
    // A mere look leaves the flag down, so threads that post meanwhile write nothing to the
    // descriptor.
    const bool looksOnly = seconds && *seconds <= 0;
    if (!looksOnly) sleeping_.store(true, std::memory_order_seq_cst);
    const bool sleeps = !looksOnly && !hasWorkReady();
    const timespec wait = waitOf(sleeps ? seconds.value_or(kNever) : 0);
    // A null timeout waits without end; it is passed only when no limit was given and no wake-up
    // has come in.
    const int count = ppoll(polled.data(), polled.size(), sleeps && !seconds ? nullptr : &wait, nullptr);
    sleeping_.store(false, std::memory_order_relaxed);
    // Covers a timeout and an interrupting signal alike; extra is then left as the caller passed
    // it.
    if (count <= 0) return false;
    if (polled[0].revents) drain(wakeDescriptor_);
    std::copy_n(polled.begin() + 1, extra.size(), extra.begin());
    bool called = false;
    for (size_t i = 0; i < watched.size(); ++i) {
        const short ready = polled[1 + extra.size() + i].revents;
        if (!ready) continue;
        // Looked up again by id, because callbacks may add or remove watches while this loop runs.
        const auto found = watches_.find(watched[i]);
        if (found == watches_.end()) continue;  // an earlier callback unwatched it
        const auto callback = found->second.ready;
        // Not counted as activity: a watch moves bytes, and posts as tasks what may change the screen.
        (*callback)(ready);
        called = true;
    }
    return called;
}

bool RunLoop::callDueWatchDeadlines() {
    if (watches_.empty()) return false;
    const double current = monotonicSeconds();
    // Collected first, since a callback may change watches_ and would upset a walk over it.
    std::vector<WatchId> due;
    for (const auto& [id, watch] : watches_) {
        if (watch.deadline && *watch.deadline <= current) due.push_back(id);
    }
    bool called = false;
    for (const WatchId id : due) {
        const auto found = watches_.find(id);
        if (found == watches_.end() || !found->second.deadline) continue;
        // Cleared before the call, so it fires once and a new deadline set by the callback is
        // kept.
        found->second.deadline.reset();
        const auto callback = found->second.ready;
        (*callback)(0);
        called = true;
    }
    return called;
}

std::optional<double> RunLoop::secondsUntilNextWatchDeadline() const {
    std::optional<double> nearest;
    for (const auto& [id, watch] : watches_) {
        if (watch.deadline) nearest = std::min(nearest.value_or(kNever), *watch.deadline);
    }
    if (!nearest) return std::nullopt;
    // Negative when the deadline has already passed.
    return *nearest - monotonicSeconds();
}

WatchId RunLoop::watch(int descriptor, short events, WatchCallback ready) {
    const WatchId id = nextWatchId_++;
    watches_.emplace(
        id, Watch{descriptor, events, std::nullopt, std::make_shared<WatchCallback>(std::move(ready))});
    return id;
}

void RunLoop::setWatchEvents(WatchId id, short events) {
    if (const auto found = watches_.find(id); found != watches_.end()) found->second.events = events;
}

void RunLoop::setWatchDeadline(WatchId id, std::optional<double> seconds) {
    const auto found = watches_.find(id);
    if (found == watches_.end()) return;
    // Kept as a point in real time; a negative delay is due at once.
    found->second.deadline =
        seconds ? std::optional(monotonicSeconds() + std::max(*seconds, 0.0)) : std::nullopt;
}

void RunLoop::unwatch(WatchId id) {
    watches_.erase(id);
}

bool RunLoop::watchesDescriptors() const {
    return std::any_of(watches_.begin(), watches_.end(),
                       [](const auto& entry) { return entry.second.descriptor >= 0 && entry.second.events; });
}

// On the real clock; a virtual clock's timers fall due only as it is advanced.
double RunLoop::realSecondsUntilNextTimer() const {
    std::lock_guard lock(mutex_);
    return virtual_ ? kNever : nextTimerDue() - (monotonicSeconds() - realOrigin_);
}

void RunLoop::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wakeSleeper();
}

// The caller holds mutex_, as both clock switches do, so no lock is taken here. Watches stay, and
// so do the id counters, so an old TimerId cannot name a new timer.
void RunLoop::reset() {
    ++generation_;
    tasks_.clear();
    timers_.clear();
    queue_.clear();
    stopping_ = false;
    // The thread that resets the loop becomes its loop thread.
    thread_ = std::this_thread::get_id();
}

void RunLoop::useVirtualClock(Date start) {
    std::lock_guard lock(mutex_);
    reset();
    virtual_ = true;
    virtualNow_ = 0;
    virtualStart_ = start;
}

void RunLoop::useRealClock() {
    std::lock_guard lock(mutex_);
    reset();
    virtual_ = false;
    // Moves the origin, so the loop's clock starts again from 0.
    realOrigin_ = monotonicSeconds();
}

void RunLoop::advance(double seconds) {
    double target;
    {
        std::lock_guard lock(mutex_);
        // Fixed before anything runs. From 0, advance(2.5) with a timer repeating each second
        // fires it at 1 and 2, then sets the clock to 2.5.
        target = virtualNow_ + seconds;
    }
    for (;;) {
        // Tasks go before each timer, so they run at the clock time at which they were posted.
        runPostedTasks();
        if (!fireNextTimerDueBy(target)) break;
    }
    {
        std::lock_guard lock(mutex_);
        virtualNow_ = target;
    }
    // Tasks posted by the last batch are still waiting; they run here with the clock at the
    // target.
    runUntilIdle();
}

}  // namespace platform
