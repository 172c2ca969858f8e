#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <latch>
#include <memory>
#include <thread>

namespace {

// The app's quit ends the queue: the work still queued never runs, and the work running sees the stop at
// its next check. Here each of two workers runs a piece that waits for that stop, and forty more pieces
// wait behind them.
TEST(BackgroundQueue, EndingDropsQueuedWorkAndStopsTheRunningWork) {
    std::latch bothRunning(2);
    std::atomic<int> stopped = 0;
    std::atomic<int> queuedRan = 0;
    auto queue = std::make_unique<platform::BackgroundQueue>(2);
    for (int i = 0; i < 2; ++i) {
        queue->dispatch([&] {
            bothRunning.count_down();
            while (!platform::backgroundWorkStopping()) std::this_thread::yield();
            ++stopped;
        });
    }
    for (int i = 0; i < 40; ++i) queue->dispatch([&] { ++queuedRan; });
    bothRunning.wait();
    EXPECT_FALSE(platform::backgroundWorkStopping());  // off the queue it never is
    queue.reset();
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(queuedRan, 0);
}

// What is let go at exit after the shared queue has ended (main-thread tasks made before the queue was)
// may hand background work on: it is dropped, and the program exits cleanly.
TEST(BackgroundQueue, WorkHandedOnAfterTheSharedQueueEndedIsDropped) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh program, its statics made in this order
    EXPECT_EXIT(
        {
            struct HandsOn {
                ~HandsOn() {
                    platform::dispatchBackground([] {});
                }
            };
            platform::RunLoop::main().post([handsOn = std::make_shared<HandsOn>()] {});
            platform::dispatchBackground([] {});
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
