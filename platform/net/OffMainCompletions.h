#pragma once
#include "platform/core/RunLoop.h"
#include "platform/core/WakeSignal.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

// Threads that run answers' completions off the main thread, for callers that parse or decode a large
// answer there: the main loop only reads the answers. A few run at once, as several pictures may be
// decoding together.
class OffMainCompletions {
public:
    explicit OffMainCompletions(int threadCount);
    ~OffMainCompletions();  // runs what is queued, then lets the threads go
    OffMainCompletions(const OffMainCompletions&) = delete;
    OffMainCompletions& operator=(const OffMainCompletions&) = delete;

    // Any thread: runs the completion on one of the threads, in the calling work's generation.
    void run(Task completion);

private:
    struct Job {
        Task completion;
        std::uint64_t generation = 0;
    };

    std::optional<Job> nextJob();
    void work();

    std::mutex mutex_;
    WakeSignal wake_;  // idle threads sleep on it
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform
