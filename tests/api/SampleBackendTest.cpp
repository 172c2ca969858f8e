/*
 * Exercises GetDatasDebug in its three manners of answering a list request: inside the call, half
 * a second later on the main thread, and not at all. A CallbackLog hands out the callbacks for a
 * request and keeps which of them ran and with what result. Immediate answers can be read straight
 * after the call, while delayed ones need pass() to move the main loop's clock first.
 */
#include "api/GetDatasDebug.h"
#include "model/EtyEvent.h"
#include "model/EtyRegion.h"
#include "model/EtyRoad.h"
#include "platform/core/Dispatch.h"
#include "tests/support/samplecity/SampleCityTest.h"

namespace {

using testsupport::CallbackLog;
using testsupport::Calls;

class SampleBackendTest : public testsupport::AppTest {
protected:
    GetDatasDebug backend;
    // Runs the clock and whatever background work and main-thread answers it leads to.
    static void pass(double seconds) {
        // The order matters: moving the clock may start background work, that work must finish
        // before its answers are queued, and only then can the last call deliver them.
        platform::RunLoop::main().advance(seconds);
        platform::BackgroundQueue::shared().waitUntilIdle();
        platform::RunLoop::main().runUntilIdle();
    }
};

TEST_F(SampleBackendTest, ImmediateSamplesAnswerBeforeTheCallReturns) {
    struct Case {
        void (GetDatasDebug::*operation)(ListCallbacks<EtyEvent>);
        size_t count;
    };
    const Case cases[] = {{&GetDatasDebug::getTrafficBroadcastEvent, 5},
                          {&GetDatasDebug::getSuddenEvent, 3},
                          {&GetDatasDebug::getPlanEvent, 3},
                          {&GetDatasDebug::getTrafficAnnouncement, 5},
                          {&GetDatasDebug::getCrossTime, 4}};
    for (const auto& c : cases) {
        CallbackLog log;
        (backend.*c.operation)(log.callbacks<SharedRecordList<EtyEvent>>());
        // Nothing here calls pass(), so both callbacks must have run before the operation
        // returned.
        EXPECT_EQ(log.calls(), (Calls{"completed", "finally"}));
        EXPECT_EQ(log.result<SharedRecordList<EtyEvent>>()->size(), c.count);
    }
    CallbackLog crossTimes;
    backend.getCrossTime(crossTimes.callbacks<SharedRecordList<EtyEvent>>());
    EXPECT_EQ((*crossTimes.result<SharedRecordList<EtyEvent>>())[1]->eventId, platform::Json("拥堵"));
}

TEST_F(SampleBackendTest, DelayedSamplesArriveOnTheMainThreadHalfASecondLater) {
    CallbackLog events, roads, nearRoads;
    backend.getBroadCastEvent(events.callbacks<SharedRecordList<EtyEvent>>());
    backend.getAllRoad(roads.callbacks<SharedRecordList<EtyRoad>>());
    backend.getNearRoad(nearRoads.callbacks<SharedRecordList<EtyRoad>>());
    pass(0.49);
    EXPECT_TRUE(events.calls().empty());
    // 0.49 and 0.01 add up to the half second; the check between them shows that nothing arrives
    // early.
    pass(0.01);
    ASSERT_TRUE(events.waitForEnd() && roads.waitForEnd() && nearRoads.waitForEnd());
    EXPECT_TRUE(events.allOnMainThread());
    EXPECT_EQ(events.result<SharedRecordList<EtyEvent>>()->size(), 7u);
    const auto& roadList = *roads.result<SharedRecordList<EtyRoad>>();
    ASSERT_EQ(roadList.size(), 2u);
    EXPECT_EQ(roadList[1]->roadID, "r1");
    // The near roads do answer, but with a failure that carries no message.
    EXPECT_EQ(nearRoads.calls(), (Calls{"failure", "finally"}));
    EXPECT_TRUE(nearRoads.msg().isAbsent());
}

TEST_F(SampleBackendTest, UnansweredOperationsCallNothingAndEveryCallBuildsNewRecords) {
    CallbackLog cameras, nearEvents, routes, pictures;
    backend.getCCTVByRoad(EtyRoad::createNew("人民路"), cameras.callbacks<SharedRecordList<EtyCCTV>>());
    backend.getNearEvent(nearEvents.callbacks<SharedRecordList<EtyEvent>>());
    backend.getAllMyRoute(routes.callbacks<SharedRecordList<EtyMyRoute>>());
    backend.getSimpleImageByRegion(EtyRegion::createNew("老城区"),
                                   pictures.callbacks<SharedRecordList<EtySimplyPic>>());
    // Four times the delay of the delayed samples, so a late answer would show up here.
    pass(2);
    for (const auto* log : {&cameras, &nearEvents, &routes, &pictures}) EXPECT_TRUE(log->calls().empty());

    CallbackLog first, second;
    backend.getSuddenEvent(first.callbacks<SharedRecordList<EtyEvent>>());
    backend.getSuddenEvent(second.callbacks<SharedRecordList<EtyEvent>>());
    // This compares the record pointers, not their contents. Both logs still hold their lists, so
    // the two addresses cannot coincide by reuse.
    EXPECT_NE((*first.result<SharedRecordList<EtyEvent>>())[0],
              (*second.result<SharedRecordList<EtyEvent>>())[0]);
}

}  // namespace
