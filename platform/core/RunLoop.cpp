#include "platform/core/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace platform {

namespace {

double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

constexpr double kNever = std::numeric_limits<double>::infinity();

// A point on the steady clock some seconds away: none past (or NaN) is now; far-off or endless waits end
// within a day, and the caller looks again.
std::chrono::steady_clock::time_point steadyTimeAfter(double seconds) {
    using namespace std::chrono;
    constexpr double kLongestWait = 86400;
    const double wait = seconds > 0 ? std::min(seconds, kLongestWait) : 0;
    return steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(wait));
}

thread_local std::optional<std::uint64_t> scopedGeneration;
// A repeating timer of no interval would fall due again at the moment it fired and hold the loop
// for ever; like the phone, it repeats at this interval instead.
constexpr double kMinimumRepeatInterval = 0.0001;

}  // namespace

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop() : thread_(std::this_thread::get_id()), realOrigin_(monotonicSeconds()) {}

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
        if (postObserver_) postObserver_();
    }
    wake_.notifyAll();
}

void RunLoop::setPostObserver(std::function<void()> observer) {
    std::lock_guard lock(mutex_);
    postObserver_ = std::move(observer);
}

double RunLoop::secondsUntilNextTimer() const {
    const double current = now();
    std::lock_guard lock(mutex_);
    return std::max(0.0, nextTimerDue() - current);
}

void RunLoop::wake() {
    wake_.notifyAll();
}

bool RunLoop::hasPostedTasks() const {
    std::lock_guard lock(mutex_);
    return !tasks_.empty();
}

std::uint64_t RunLoop::workGeneration() const {
    return scopedGeneration.value_or(generation_.load());
}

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
        timer.due += current;
        id = nextId_++;
        queue_.emplace(std::make_pair(timer.due, nextSequence_++), id);
        timers_.emplace(id, std::move(timer));
    }
    wake_.notifyAll();
    return id;
}

TimerId RunLoop::addTimer(double interval, bool repeats, Task task) {
    if (repeats && !(interval >= kMinimumRepeatInterval)) interval = kMinimumRepeatInterval;  // NaN too
    return schedule(
        {.due = interval, .interval = interval, .repeats = repeats, .key = {}, .task = std::move(task)});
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
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    activity_ += batch.size();
    for (Task& task : batch) task();
    return !batch.empty();
}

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
            if (virtual_ && due > virtualNow_) virtualNow_ = due;
            if (timer.repeats) {
                task = timer.task;
                timer.due = due + timer.interval;
                queue_.emplace(std::make_pair(timer.due, nextSequence_++), id);
            } else {
                task = std::move(timer.task);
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

bool RunLoop::runUntilIdle() {
    bool ranAny = false;
    for (;;) {
        bool worked = runPostedTasks();
        worked |= fireNextTimerDueBy(now());
        if (!worked) return ranAny;
        ranAny = true;
    }
}

bool RunLoop::runUntil(const std::function<bool()>& done, double wallSecondsLimit) {
    const auto deadline = steadyTimeAfter(wallSecondsLimit);
    for (;;) {
        // Taken before anything is looked at: whatever is posted or woken from here on ends the sleep.
        const std::uint32_t ticket = wake_.ticket();
        runUntilIdle();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        wake_.wait(ticket, std::min(deadline, steadyTimeAfter(realSecondsUntilNextTimer())));
    }
}

void RunLoop::run() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    for (;;) {
        const std::uint32_t ticket = wake_.ticket();
        runUntilIdle();
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        const double wait = realSecondsUntilNextTimer();
        if (wait > 0)
            wake_.wait(ticket, wait == kNever ? std::nullopt : WakeSignal::Deadline(steadyTimeAfter(wait)));
    }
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
    wake_.notifyAll();
}

void RunLoop::reset() {
    ++generation_;
    tasks_.clear();
    timers_.clear();
    queue_.clear();
    stopping_ = false;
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
    realOrigin_ = monotonicSeconds();
}

void RunLoop::advance(double seconds) {
    double target;
    {
        std::lock_guard lock(mutex_);
        target = virtualNow_ + seconds;
    }
    for (;;) {
        runPostedTasks();
        if (!fireNextTimerDueBy(target)) break;
    }
    {
        std::lock_guard lock(mutex_);
        virtualNow_ = target;
    }
    runUntilIdle();
}

}  // namespace platform
