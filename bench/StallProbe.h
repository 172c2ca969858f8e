// The longest the main thread kept a task waiting while it ran: another thread posts a task every
// millisecond and each notes how late it ran, and how much processor time the main thread spent since the
// task before it ran. On a busy machine the first figure includes the time the main thread waited for a
// processor; the second does not.
#pragma once
#include "bench/ThreadTime.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace bench {

class StallProbe {
public:
    StallProbe()
        : lastRunCpu_(threadSeconds()), poster_([this] {
              while (!stopping_) {
                  const auto posted = std::chrono::steady_clock::now();
                  platform::dispatchMain([this, posted] { noteRun(posted); });
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~StallProbe() { stop(); }
    StallProbe(const StallProbe&) = delete;
    StallProbe& operator=(const StallProbe&) = delete;

    // Ends the posting and runs what was posted; the figures stay.
    void stop() {
        if (stopping_.exchange(true)) return;
        poster_.join();
        platform::RunLoop::main().runUntilIdle();
    }
    double longestMs() const { return longestMs_; }
    double longestCpuMs() const { return longestCpuMs_; }

private:
    // On the main thread.
    void noteRun(std::chrono::steady_clock::time_point posted) {
        const std::chrono::duration<double, std::milli> late = std::chrono::steady_clock::now() - posted;
        longestMs_ = std::max(longestMs_.load(), late.count());
        const double cpu = threadSeconds();
        longestCpuMs_ = std::max(longestCpuMs_.load(), (cpu - lastRunCpu_) * 1000);
        lastRunCpu_ = cpu;
    }

    std::atomic<bool> stopping_ = false;
    std::atomic<double> longestMs_ = 0;
    std::atomic<double> longestCpuMs_ = 0;
    double lastRunCpu_;  // main thread only
    std::thread poster_;
};

}  // namespace bench
