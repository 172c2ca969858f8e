#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/core/ThreadPriority.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/UntilItHappens.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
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

TEST_F(RunLoopTest, RepeatingTimerCanFireFirstAfterADelayOfItsOwn) {
    loop.addRepeatingTimer(3.0, 8.0, [this] { record(); });
    loop.advance(25.0);
    EXPECT_EQ(fired, (std::vector<double>{3.0, 11.0, 19.0}));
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
// the waits have no limit, so a missed one leaves the loop asleep and the test program's time-out fails it.
TEST_F(RunLoopTest, TheSleepingLoopWakesForATaskATimerAWakeAndAStop) {
    loop.useRealClock();

    bool posted = false;
    std::thread poster([&] { loop.post([&] { posted = true; }); });
    EXPECT_TRUE(testsupport::runUntilItHappens([&] { return posted; }));
    poster.join();

    bool timerFired = false;
    loop.performAfterDelay(0.001, [&] { timerFired = true; });
    EXPECT_TRUE(testsupport::runUntilItHappens([&] { return timerFired; }));

    std::atomic<bool> changedElsewhere = false;  // a change no task brings
    std::thread changer([&] {
        changedElsewhere = true;
        loop.wake();
    });
    EXPECT_TRUE(testsupport::runUntilItHappens([&] { return changedElsewhere.load(); }));
    changer.join();

    std::thread stopper;
    loop.post([&] { stopper = std::thread([&] { loop.stop(); }); });  // once the loop runs
    loop.run();  // returns once stopped, whether the stop came before the loop slept or after
    stopper.join();
}

// A pipe whose reading end the loop watches; written from the test or another thread.
class Pipe {
public:
    Pipe() { EXPECT_EQ(pipe2(ends_.data(), O_NONBLOCK | O_CLOEXEC), 0); }
    ~Pipe() {
        for (const int end : ends_) close(end);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int readingEnd() const { return ends_[0]; }
    void write() const { EXPECT_EQ(::write(ends_[1], "x", 1), 1); }
    void drain() const {
        char byte = 0;
        while (read(ends_[0], &byte, 1) == 1) {
        }
    }

private:
    std::array<int, 2> ends_{-1, -1};
};

// A host sleeps in the loop's one poll with its own descriptor beside the loop's. Each way of ending that
// sleep must end it; the sleeps have no limit, so a missed one lasts until the test program's time-out.
TEST_F(RunLoopTest, AHostsSleepEndsForItsOwnDescriptorAWatchATaskAndAWake) {
    loop.useRealClock();
    Pipe hostEvents;
    Pipe watched;
    int watchCalls = 0;
    const platform::WatchId watch = loop.watch(watched.readingEnd(), POLLIN, [&](short ready) {
        EXPECT_TRUE(ready & POLLIN);
        ++watchCalls;
        watched.drain();
    });
    struct Case {
        const char* what;
        std::function<void()> cause;  // run on another thread
        std::function<bool()> seen;   // after the sleep
    };
    std::atomic<bool> woken = false;
    bool posted = false;
    pollfd host{hostEvents.readingEnd(), POLLIN, 0};
    const Case cases[] = {
        {"host descriptor", [&] { hostEvents.write(); }, [&] { return (host.revents & POLLIN) != 0; }},
        {"watched descriptor", [&] { watched.write(); }, [&] { return watchCalls == 1; }},
        {"task", [&] { loop.post([&] { posted = true; }); }, [&] { return loop.hasPostedTasks(); }},
        {"wake",
         [&] {
             woken = true;
             loop.wake();
         },
         [&] { return woken.load(); }},
    };
    for (const Case& wakeUp : cases) {
        loop.runUntilIdle();
        host.revents = 0;
        std::thread causing(wakeUp.cause);
        // Whether the cause comes before the sleep or during it, the sleep ends.
        while (!wakeUp.seen()) loop.sleep({&host, 1}, std::nullopt);
        causing.join();
        EXPECT_TRUE(wakeUp.seen()) << wakeUp.what;
        hostEvents.drain();
    }
    loop.runUntilIdle();
    EXPECT_TRUE(posted);
    EXPECT_EQ(watchCalls, 1);
    loop.unwatch(watch);
}

// curl's timers run on the real clock while tests move a virtual one: a watch's deadline comes in real
// time, once, and is looked at by runUntil as a timer is.
TEST_F(RunLoopTest, AWatchDeadlineFallsDueOnceInRealTimeEvenOnTheVirtualClock) {
    int calls = 0;
    short seen = -1;
    const platform::WatchId watch = loop.watch(-1, 0, [&](short ready) {
        ++calls;
        seen = ready;
    });
    loop.setWatchDeadline(watch, 0.001);
    EXPECT_TRUE(testsupport::runUntilItHappens([&] { return calls == 1; }));
    EXPECT_EQ(seen, 0);
    EXPECT_DOUBLE_EQ(loop.now(), 0);  // the virtual clock stood still
    loop.runUntilIdle();
    EXPECT_EQ(calls, 1);

    loop.setWatchDeadline(watch, 0);
    loop.setWatchDeadline(watch, std::nullopt);  // cleared before it came
    loop.runUntilIdle();
    EXPECT_EQ(calls, 1);
    loop.unwatch(watch);
}

// curl adds and removes its sockets from within the callbacks the loop calls: a watch removed by an
// earlier callback of the same turn is not called, and one may remove itself.
TEST_F(RunLoopTest, AWatchRemovedByACallbackOfTheSameTurnIsNotCalled) {
    Pipe first;
    Pipe second;
    first.write();
    second.write();
    std::vector<int> called;
    platform::WatchId firstWatch = 0;
    platform::WatchId secondWatch = 0;
    firstWatch = loop.watch(first.readingEnd(), POLLIN, [&](short) {
        called.push_back(1);
        loop.unwatch(firstWatch);
        loop.unwatch(secondWatch);
    });
    secondWatch = loop.watch(second.readingEnd(), POLLIN, [&](short) {
        called.push_back(2);
        loop.unwatch(secondWatch);
        loop.unwatch(firstWatch);
    });
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(called.size(), 1u);
    EXPECT_FALSE(loop.watchesDescriptors());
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

// Pieces queued together wake one worker; that worker must wake the next, or the second piece would
// wait for the first to end: here each waits for the other to begin. Held back in manual mode, both
// are queued before any worker looks.
TEST_F(RunLoopTest, BackgroundWorkQueuedTogetherRunsSideBySide) {
    struct Meeting {
        std::mutex mutex;
        std::condition_variable arrived;
        int begun = 0;
        std::atomic<int> finished = 0;
    };
    // Shared: the last piece may still be leaving it when the test sees both finished.
    const auto meeting = std::make_shared<Meeting>();
    const auto meetTheOther = [meeting] {
        {
            std::unique_lock lock(meeting->mutex);
            ++meeting->begun;
            meeting->arrived.notify_all();
            meeting->arrived.wait(lock, [&] { return meeting->begun == 2; });
        }
        ++meeting->finished;
        RunLoop::main().wake();
    };
    auto& queue = platform::BackgroundQueue::shared();
    queue.setManual(true);
    platform::dispatchBackground(meetTheOther);
    platform::dispatchBackground(meetTheOther);
    queue.setManual(false);
    EXPECT_TRUE(waitForMain([&] { return meeting->finished == 2; }));
}

TEST_F(RunLoopTest, BackgroundWorkRunsAtALowerPriorityThanTheMainThread) {
    std::atomic<int> workerNiceness{std::numeric_limits<int>::min()};
    platform::dispatchBackground([&] { workerNiceness = platform::currentThreadNiceness(); });
    platform::BackgroundQueue::shared().waitUntilIdle();
    const int expected = std::min(platform::currentThreadNiceness() + platform::kBackgroundNiceness, 19);
    EXPECT_EQ(workerNiceness.load(), expected);
}
