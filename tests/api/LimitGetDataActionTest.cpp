/*
 * Exercises a gate that starts a list of actions per run and turns their separate reports into one
 * success or fail callback. A run begins with tryGetData; each action owes one completeSuccess or
 * completeFail, and the last report due settles the outcome and makes the gate idle. In several
 * tests the actions do not report, so the test body sends the reports and can look at the gate
 * between them.
 */
#include "api/ZelLimitGetDataAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A gate whose actions only log that they started; the test then reports for them. The gate's
// callbacks log too, so each test compares the whole log.
class LimitGetDataActionTest : public ::testing::Test {
protected:
    void addActions(int count) {
        for (int i = 0; i < count; ++i)
            gate.addGetDataBlock([this, i] { log.push_back("start " + std::to_string(i)); });
    }
    void logOutcomes() {
        gate.setMutiplyActionSuccessBlock([this] { log.push_back("success"); });
        gate.setMutiplyActionFailBlock([this] { log.push_back("fail"); });
    }

    ZelLimitGetDataAction gate;
    std::vector<std::string> log;
};

TEST(LimitGetDataActionOutcome, OneOutcomeAfterTheLastReport) {
    struct Case {
        std::vector<bool> reports;  // true: success
        const char* outcome;
    };
    // A failure is remembered until the end wherever it comes: in the second row the first report
    // fails, two successes follow, and the outcome is still fail.
    const Case cases[] = {
        {{true, true, false}, "fail"},
        {{false, true, true}, "fail"},
        {{true, true, true}, "success"},
    };
    for (const auto& [reports, outcome] : cases) {
        ZelLimitGetDataAction gate;
        std::vector<std::string> log;
        for (int i = 0; i < 3; ++i) gate.addGetDataBlock([] {});
        gate.setMutiplyActionSuccessBlock([&] { log.push_back("success"); });
        gate.setMutiplyActionFailBlock([&] { log.push_back("fail"); });
        ASSERT_TRUE(gate.tryGetData());
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_TRUE(log.empty()) << outcome << " before report " << i;
            reports[i] ? gate.completeSuccess() : gate.completeFail();
        }
        EXPECT_EQ(log, std::vector<std::string>{outcome});
        EXPECT_FALSE(gate.isGettingDataState()) << outcome;
    }
}

TEST_F(LimitGetDataActionTest, ARunEndsIdleEvenWithoutCallbacks) {
    addActions(2);
    ASSERT_TRUE(gate.tryGetData());
    gate.completeSuccess();
    gate.completeSuccess();
    EXPECT_FALSE(gate.isGettingDataState());
}

TEST_F(LimitGetDataActionTest, ARunInProgressRefusesANewOneAndRunsNoAction) {
    addActions(2);
    ASSERT_TRUE(gate.tryGetData());
    EXPECT_FALSE(gate.tryGetData());
    EXPECT_EQ(log, (std::vector<std::string>{"start 0", "start 1"}));
    EXPECT_TRUE(gate.isGettingDataState());
}

// Two actions make each run wait for two reports. The restart drops the count from 1 to 0 and
// forgets the failure, so the late report makes 1 of 2, the gate stays busy, and the next one ends
// the run as a success.
TEST_F(LimitGetDataActionTest, WithoutTheLimitANewRunRestartsTheCountAndEarlierReportsCountTowardIt) {
    addActions(2);
    logOutcomes();
    gate.setLimitGetActionWhileGetting(false);
    ASSERT_TRUE(gate.tryGetData());
    gate.completeFail();  // the first run's first report, forgotten by the restart
    ASSERT_TRUE(gate.tryGetData());
    gate.completeSuccess();  // the first run's second report, counted for the new run
    EXPECT_TRUE(gate.isGettingDataState());
    gate.completeSuccess();
    EXPECT_EQ(log, (std::vector<std::string>{"start 0", "start 1", "start 0", "start 1", "success"}));
}

TEST_F(LimitGetDataActionTest, AReportAfterTheRunHasEndedCallsNothing) {
    addActions(1);
    logOutcomes();
    ASSERT_TRUE(gate.tryGetData());
    gate.completeSuccess();
    gate.completeFail();
    gate.completeSuccess();
    EXPECT_EQ(log, (std::vector<std::string>{"start 0", "success"}));
    EXPECT_FALSE(gate.isGettingDataState());
}

// Both reports arrive while tryGetData is still starting actions, so the callback has run by the
// time it returns true.
TEST_F(LimitGetDataActionTest, ActionsThatReportAtOnceEndTheRunBeforeTryGetDataReturns) {
    gate.addGetDataBlock([this] { gate.completeSuccess(); });
    gate.addGetDataBlock([this] { gate.completeFail(); });
    logOutcomes();
    ASSERT_TRUE(gate.tryGetData());
    EXPECT_EQ(log, std::vector<std::string>{"fail"});
    EXPECT_FALSE(gate.isGettingDataState());
    // The same actions stay for the next run.
    ASSERT_TRUE(gate.tryGetData());
    EXPECT_EQ(log, (std::vector<std::string>{"fail", "fail"}));
}

// The first run's action fails at once, and the fail callback starts a second run from inside the
// first, which needs the gate to be idle before it calls back. The second time, runs is 2 and the
// action does not report, so the gate stays busy.
TEST_F(LimitGetDataActionTest, ACallbackMayStartTheNextRun) {
    int runs = 0;
    gate.addGetDataBlock([this, &runs] {
        if (++runs == 1) gate.completeFail();
    });
    gate.setMutiplyActionFailBlock([this] { EXPECT_TRUE(gate.tryGetData()); });
    ASSERT_TRUE(gate.tryGetData());
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(gate.isGettingDataState());
}

// With no reports to wait for, a run succeeds inside tryGetData, and the gate is idle again for
// the second call.
TEST_F(LimitGetDataActionTest, AGateWithoutActionsSucceedsAtOnceAndStaysUsable) {
    logOutcomes();
    gate.addGetDataBlock(nullptr);  // could never report, so it is not taken
    ASSERT_TRUE(gate.tryGetData());
    ASSERT_TRUE(gate.tryGetData());
    EXPECT_EQ(log, (std::vector<std::string>{"success", "success"}));
    EXPECT_FALSE(gate.isGettingDataState());
}

// One action replaces three, so a single report ends the run; a count still at three would leave
// it waiting.
TEST_F(LimitGetDataActionTest, AReplacedListSetsHowManyReportsARunWaitsFor) {
    addActions(3);
    logOutcomes();
    gate.setBlockList({[this] { log.push_back("only"); }});
    ASSERT_TRUE(gate.tryGetData());
    gate.completeSuccess();
    EXPECT_EQ(log, (std::vector<std::string>{"only", "success"}));
}

}  // namespace
