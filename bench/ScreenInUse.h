// A screen used as a person uses it, for the benches of long answers: shown in the root window of a
// headless host that draws a frame after every step in which anything ran, as the desktop host does;
// fingers and animations on the virtual clock; the network's answers and the background work's results
// taken in as they come, a frame drawn after each. The main thread never blocks on the background work
// here (as the headless host's own wait for it would), so a wait of its is not taken for the app's.
// Watched from its making to its rest: the longest the main thread kept its work waiting (StallProbe),
// the process's peak memory, whether it came to rest (no transfer, background job or task handed back
// left, within a minute, so no work keeps coming back) and the frames it drew when left alone after that,
// once what the use set moving has stopped.
#pragma once
#include "bench/ProcessMemory.h"
#include "bench/StallProbe.h"
#include "platform/core/Dispatch.h"
#include "platform/core/PendingWork.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/view/Window.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace bench {

class ScreenInUse {
public:
    static constexpr double kSettleSeconds = 5;  // a glide or a toast the use left has ended
    static constexpr double kLeftAloneSeconds = 10;
    static constexpr double kRestLimitSeconds = 60;  // of wall time

    // The loop goes onto the virtual clock, which drops whatever an earlier screen left on its way.
    ScreenInUse() {
        platform::RunLoop::main().useVirtualClock();
        host_.emplace(window_);
        host_->setDrawsFrames(true);
        malloc_trim(0);  // what earlier screens freed goes back, so the peak is of this one
        peakResets_ = resetPeakMemory();
        probe_.emplace();
    }

    platform::HeadlessHost& host() { return *host_; }
    platform::Window& window() { return *window_; }

    // Takes in the answers and what they start until nothing is on its way; then whether `shown` holds.
    [[nodiscard]] bool showsAfterItsWork(const std::function<bool()>& shown) {
        return comeToRest() && shown();
    }

    // Runs what comes in until nothing is on its way, the clock keeping pace with the wall's meanwhile and
    // a frame drawn after each turn in which anything ran; false when work still comes after the limit.
    [[nodiscard]] bool comeToRest() {
        platform::RunLoop& loop = platform::RunLoop::main();
        const auto quiet = [] {
            return platform::HttpTransport::shared().transfersUnfinished() == 0 &&
                   platform::PendingWork::count() == 0 && platform::BackgroundQueue::shared().isIdle() &&
                   !platform::RunLoop::main().hasPostedTasks();
        };
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::duration<double>(kRestLimitSeconds);
        for (auto last = Clock::now(); last < deadline;) {
            const std::uint64_t before = loop.activityCount();
            loop.runUntil([&] { return quiet() || loop.activityCount() != before; }, kRestLimitSeconds);
            const auto now = Clock::now();
            host_->wait(std::chrono::duration<double>(now - last).count());
            last = now;
            if (quiet()) return true;
        }
        return false;
    }

    // Comes to rest, stops watching and leaves the screen alone a while; the figures go to `state`.
    void report(benchmark::State& state) {
        const bool rested = comeToRest();
        probe_->stop();
        const double peak = peakResidentMegabytes();
        host_->wait(kSettleSeconds);
        const std::uint64_t framesBefore = host_->framesDrawn();
        host_->wait(kLeftAloneSeconds);
        const bool stillRests = comeToRest();
        state.counters["longest_stall_ms"] = probe_->longestMs();
        state.counters["longest_stall_cpu_ms"] = probe_->longestCpuMs();
        state.counters["peak_rss_mb"] = peak;
        state.counters["peak_since_start"] = !peakResets_;
        state.counters["came_to_rest"] = rested && stillRests;
        state.counters["frames_left_alone"] = double(host_->framesDrawn() - framesBefore);
    }

private:
    std::shared_ptr<platform::Window> window_ = std::make_shared<platform::Window>();
    std::optional<platform::HeadlessHost> host_;
    std::optional<StallProbe> probe_;
    bool peakResets_ = false;
};

}  // namespace bench
