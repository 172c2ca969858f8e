#include "platform/core/WakeSignal.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ctime>

namespace platform {

namespace {

long futex(std::atomic<std::uint32_t>& word, int operation, std::uint32_t value, const timespec* until) {
    return syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), operation | FUTEX_PRIVATE_FLAG, value,
                   until, nullptr, FUTEX_BITSET_MATCH_ANY);
}

// steady_clock is CLOCK_MONOTONIC, the clock FUTEX_WAIT_BITSET measures an absolute time-out on.
timespec monotonicTime(std::chrono::steady_clock::time_point when) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(when.time_since_epoch());
    const auto seconds = duration_cast<std::chrono::seconds>(sinceEpoch);
    return {static_cast<time_t>(seconds.count()), static_cast<long>((sinceEpoch - seconds).count())};
}

}  // namespace

void WakeSignal::wait(std::uint32_t ticket, Deadline deadline) {
    if (deadline && *deadline <= std::chrono::steady_clock::now()) return;
    const std::optional<timespec> until = deadline ? std::optional(monotonicTime(*deadline)) : std::nullopt;
    // Counted before the kernel compares the word, so a notify that sees no sleeper has already moved
    // the word and the wait returns at once.
    sleepers_.fetch_add(1, std::memory_order_seq_cst);
    futex(word_, FUTEX_WAIT_BITSET, ticket, until ? &*until : nullptr);
    sleepers_.fetch_sub(1, std::memory_order_seq_cst);
}

void WakeSignal::notify(int sleepersToWake) {
    word_.fetch_add(1, std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_seq_cst) == 0) return;
    futex(word_, FUTEX_WAKE_BITSET, static_cast<std::uint32_t>(sleepersToWake), nullptr);
}

}  // namespace platform
