#pragma once
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <optional>

namespace platform {

// A word threads sleep on with a futex. A condition variable's woken thread must take its mutex back,
// often from the thread that woke it, which costs another trip through the scheduler; here a waker
// changes the word and wakes a sleeper, and the sleeper looks at its condition under its own lock.
//
// A sleeper takes a ticket before it looks at its condition and sleeps only while the word still
// holds that ticket, so a notify between the look and the sleep is never missed.
class WakeSignal {
public:
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;

    std::uint32_t ticket() const { return word_.load(std::memory_order_seq_cst); }
    // Returns once notified since `ticket` was taken, at the deadline (none: no limit), or spuriously.
    void wait(std::uint32_t ticket, Deadline deadline = std::nullopt);
    void notifyOne() { notify(1); }
    void notifyAll() { notify(INT_MAX); }

private:
    void notify(int sleepersToWake);

    std::atomic<std::uint32_t> word_ = 0;
    std::atomic<std::uint32_t> sleepers_ = 0;  // a notify with none asleep makes no system call
};

}  // namespace platform
