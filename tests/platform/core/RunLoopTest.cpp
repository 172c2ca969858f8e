#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/core/ThreadPriority.h"
#include "tests/support/AppTestFixture.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using platform::DelayKey;
using platform::RunLoop;

namespace {

class RunLoopTest : public testsupport::AppTest {
protected:
    RunLoop& loop = RunLoop::main();
    std::vector<double> fired;
    void record() { fired.push_back(loop.now()); }
};

TEST_F(RunLoopTest, RepeatingTimerFiresAtEachIntervalWithinAnAdvance) {
    loop.addTimer(8.0, true, [this] { record(); });
    loop.advance(25.0);
    EXPECT_EQ(fired, (std::vector<double>{8.0, 16.0, 24.0}));
    EXPECT_DOUBLE_EQ(loop.now(), 25.0);
}

TEST_F(RunLoopTest, CancelledAndRescheduledDelayedCallFiresOnceAtItsNewTime) {
    int anchor = 0;
    const DelayKey key{&anchor, "markIsPushing", ""};
    loop.performAfterDelay(key, 0.5, [this] { record(); });
    loop.advance(0.3);
    loop.cancelPerform(key);
    loop.performAfterDelay(key, 0.5, [this] { record(); });
    loop.advance(1.0);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_DOUBLE_EQ(fired[0], 0.8);
}

TEST_F(RunLoopTest, CancelMatchesTargetActionAndArgument) {
    int a = 0, b = 0;
    std::vector<std::string> log;
    loop.performAfterDelay({&a, "turn", "1"}, 1, [&] { log.push_back("a-turn-1"); });
    loop.performAfterDelay({&a, "turn", "2"}, 1, [&] { log.push_back("a-turn-2"); });
    loop.performAfterDelay({&a, "hide", ""}, 1, [&] { log.push_back("a-hide"); });
    loop.performAfterDelay({&b, "turn", "1"}, 1, [&] { log.push_back("b-turn-1"); });
    loop.cancelPerform({&a, "turn", "1"});
    loop.advance(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a-turn-2", "a-hide", "b-turn-1"}));

    log.clear();
    loop.performAfterDelay({&a, "turn", "1"}, 1, [&] { log.push_back("a"); });
    loop.performAfterDelay({&b, "turn", "1"}, 1, [&] { log.push_back("b"); });
    loop.cancelPerformsOfTarget(&a);
    loop.advance(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST_F(RunLoopTest, TimersDueAtTheSameTimeFireInSchedulingOrderAfterQueuedTasks) {
    std::vector<std::string> log;
    loop.performAfterDelay(1, [&] { log.push_back("first"); });
    loop.performAfterDelay(1, [&] { log.push_back("second"); });
    loop.post([&] { log.push_back("task"); });
    loop.advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"task", "first", "second"}));
}

TEST_F(RunLoopTest, TimerCanCancelItselfAndScheduleFromItsOwnCallback) {
    platform::TimerId id = 0;
    int ticks = 0;
    id = loop.addTimer(1, true, [&] {
        if (++ticks == 2) loop.cancel(id);
        loop.performAfterDelay(0.5, [this] { record(); });
    });
    loop.advance(10);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(fired, (std::vector<double>{1.5, 2.5}));
    EXPECT_FALSE(loop.isPending(id));
}

TEST_F(RunLoopTest, RepeatingTimerWithoutAPositiveIntervalRepeatsAtTheMinimumAndLetsTheLoopReturn) {
    for (const double interval : {0.0, -1.0, 1e-20, std::numeric_limits<double>::quiet_NaN()}) {
        int ticks = 0;
        const auto id = loop.addTimer(interval, true, [&] { ++ticks; });
        loop.runUntilIdle();
        EXPECT_EQ(ticks, 0) << interval;
        loop.advance(0.00025);  // due at 0.1 ms and 0.2 ms
        EXPECT_EQ(ticks, 2) << interval;
        loop.cancel(id);
    }
}

TEST_F(RunLoopTest, CurrentDateMovesWithTheVirtualClock) {
    const auto start = loop.currentDate();
    loop.advance(90);
    EXPECT_DOUBLE_EQ(loop.currentDate().timeIntervalSince(start), 90);
}

TEST_F(RunLoopTest, BackgroundWorkThenMainLandsInOrderOnTheLoopThread) {
    // The queue runs its work on another thread in the order given, so the order of the completions
    // is known.
    platform::BackgroundQueue::shared().setManual(true);
    constexpr int kJobs = 5;
    std::array<bool, kJobs> worked{};
    std::vector<int> order;
    for (int i = 0; i < kJobs; ++i) {
        platform::dispatchBackgroundThenMain(
            [&, i] {
                EXPECT_FALSE(loop.isLoopThread());
                worked[i] = true;
            },
            [&, i] {
                EXPECT_TRUE(loop.isLoopThread());
                EXPECT_TRUE(worked[i]) << i;
                order.push_back(i);
            });
    }
    std::thread([] { platform::BackgroundQueue::shared().runPending(); }).join();
    loop.runUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// On the real clock the loop sleeps until something needs it. Each way of waking it must end the sleep:
// a missed one would hold the loop until its wait's limit, and the check would fail.
TEST_F(RunLoopTest, TheSleepingLoopWakesForATaskATimerAWakeAndAStop) {
    loop.useRealClock();
    constexpr double kLimit = 20;  // far past any of these; reached only when a wake-up is lost

    bool posted = false;
    std::thread poster([&] { loop.post([&] { posted = true; }); });
    EXPECT_TRUE(loop.runUntil([&] { return posted; }, kLimit));
    poster.join();

    bool timerFired = false;
    loop.performAfterDelay(0.001, [&] { timerFired = true; });
    EXPECT_TRUE(loop.runUntil([&] { return timerFired; }, kLimit));

    std::atomic<bool> changedElsewhere = false;  // a change no task brings
    std::thread changer([&] {
        changedElsewhere = true;
        loop.wake();
    });
    EXPECT_TRUE(loop.runUntil([&] { return changedElsewhere.load(); }, kLimit));
    changer.join();

    std::thread stopper;
    loop.post([&] { stopper = std::thread([&] { loop.stop(); }); });  // once the loop runs
    loop.run();  // returns once stopped, whether the stop came before the loop slept or after
    stopper.join();
}

TEST_F(RunLoopTest, ManualBackgroundQueueRunsOnlyWhenAsked) {
    auto& queue = platform::BackgroundQueue::shared();
    queue.setManual(true);
    bool done = false;
    platform::dispatchBackgroundThenMain([] {}, [&] { done = true; });
    loop.runUntilIdle();
    EXPECT_FALSE(done);
    EXPECT_EQ(queue.runPending(), 1);
    loop.runUntilIdle();
    EXPECT_TRUE(done);
}

TEST_F(RunLoopTest, WorkBegunBeforeAResetPostsNothingAfterIt) {
    auto& background = platform::BackgroundQueue::shared();
    background.setManual(true);
    bool landed = false;
    platform::dispatchBackgroundThenMain([] {}, [&] { landed = true; });
    EXPECT_FALSE(background.isIdle());
    loop.useVirtualClock();  // as the next test begins
    EXPECT_EQ(background.runPending(), 1);
    EXPECT_TRUE(background.isIdle());
    EXPECT_FALSE(loop.hasPostedTasks());

    platform::dispatchBackgroundThenMain([] {}, [&] { landed = true; });  // begun after it: lands
    background.runPending();
    EXPECT_TRUE(loop.hasPostedTasks());
    loop.runUntilIdle();
    EXPECT_TRUE(landed);
    background.setManual(false);
}

TEST_F(RunLoopTest, DispatchGroupNotifiesOnMainAfterEveryJob) {
    auto group = platform::DispatchGroup::create();
    std::atomic<int> jobs{0};
    for (int i = 0; i < 4; ++i) group->async([&] { ++jobs; });
    int notified = 0;
    int jobsSeen = -1;
    group->notify([&] {
        ++notified;
        jobsSeen = jobs;
    });
    ASSERT_TRUE(waitForMain([&] { return notified == 1; }));
    EXPECT_EQ(jobsSeen, 4);

    bool emptyGroupNotified = false;
    platform::DispatchGroup::create()->notify([&] { emptyGroupNotified = true; });
    loop.runUntilIdle();
    EXPECT_TRUE(emptyGroupNotified);
}

}  // namespace

TEST_F(RunLoopTest, BackgroundWorkRunsAtALowerPriorityThanTheMainThread) {
    std::atomic<int> workerNiceness{std::numeric_limits<int>::min()};
    platform::dispatchBackground([&] { workerNiceness = platform::currentThreadNiceness(); });
    platform::BackgroundQueue::shared().waitUntilIdle();
    const int expected = std::min(platform::currentThreadNiceness() + platform::kBackgroundNiceness, 19);
    EXPECT_EQ(workerNiceness.load(), expected);
}
