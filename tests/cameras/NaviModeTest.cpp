#include "cameras/NaviModeNetEty.h"
#include "platform/core/RunLoop.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::Coordinate2D;
using Points = NaviModeNetEty::Points;

namespace {

constexpr Coordinate2D kStart{30.25, 120.15};
constexpr double kMetresPerDegreeLatitude = 111195.0;  // the great circle of the distance function

// A position `metres` away from `from` at `degrees` counter-clockwise from east.
Coordinate2D moved(Coordinate2D from, double metres, double degrees) {
    const double angle = degrees * std::numbers::pi / 180;
    const double perLongitude = kMetresPerDegreeLatitude * std::cos(from.latitude * std::numbers::pi / 180);
    return {from.latitude + metres * std::sin(angle) / kMetresPerDegreeLatitude,
            from.longitude + metres * std::cos(angle) / perLongitude};
}

std::shared_ptr<NaviCheckPointEty> checkPoint(Coordinate2D at, float radius = 100, float halfAngle = 30) {
    auto point = NaviCheckPointEty::createNewWithCoor(at, radius);
    point->checkJiaoDu = halfAngle;
    return point;
}

// A started detector that notes what it reports.
class NaviModeTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        detector.startNaviMode();
        detector.pointDetect = [this](const Points& points) { detected.push_back(points); };
        detector.pointRemove = [this](const Points& points) { removed.push_back(points); };
        detector.pointRemoveBySudden = [this](const auto& point) { deletedInner.push_back(point); };
    }
    // The next position, a second after the last one (the clock stands still otherwise).
    void at(Coordinate2D position) {
        platform::RunLoop::main().advance(1);
        detector.getCoor(position);
    }
    // Drives east from the start: a first position, then one `metres` further on.
    void driveEast(double metres) {
        at(kStart);
        at(moved(kStart, metres, 0));
    }

    NaviModeNetEty detector;
    std::vector<Points> detected, removed;
    Points deletedInner;
};

TEST_F(NaviModeTest, DetectsPointsAheadWithinRangeAndAngleOnly) {
    const auto ahead = checkPoint(moved(kStart, 60, 0));
    const auto behind = checkPoint(moved(kStart, -40, 0));
    const auto outOfRange = checkPoint(moved(kStart, 300, 0));
    const auto noAngle = checkPoint(moved(kStart, 60, 0), 100, 0);  // a half-angle of 0 never counts
    for (const auto& point : {ahead, behind, outOfRange, noAngle}) detector.addPoint(point);

    driveEast(10);
    ASSERT_EQ(detected.size(), 1u);
    EXPECT_EQ(detected[0], Points{ahead});
    EXPECT_TRUE(detector.checkIsInnerWithEty(*ahead));
    EXPECT_TRUE(removed.empty());

    // Driving on past the point leaves it about 180 degrees off the direction of travel.
    at(moved(kStart, 120, 0));
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], Points{ahead});
    EXPECT_FALSE(detector.checkIsInnerWithEty(*ahead));
}

TEST_F(NaviModeTest, APointFallsBehindOnlyPastNinetyFiveDegrees) {
    const auto point = checkPoint(moved(kStart, 60, 0));  // due east of the device below
    detector.addPoint(point);
    driveEast(10);
    ASSERT_TRUE(detector.checkIsInnerWithEty(*point));
    // Arrive at the same place heading `degrees` off east, measured on the plane of degrees.
    const auto arriveHeading = [&](double degrees) {
        const double angle = degrees * std::numbers::pi / 180;
        detector.preCoor = {detector.thisCoor.latitude - 1e-4 * std::sin(angle),
                            detector.thisCoor.longitude - 1e-4 * std::cos(angle)};
        detector.checkToRemove();
    };
    arriveHeading(94.5);
    EXPECT_TRUE(detector.checkIsInnerWithEty(*point));
    arriveHeading(95.5);
    EXPECT_FALSE(detector.checkIsInnerWithEty(*point));
    EXPECT_EQ(removed, std::vector<Points>{Points{point}});
}

TEST_F(NaviModeTest, PositionsTooCloseAreDroppedAndAnalysesWaitForTheTimeLimit) {
    detector.confiCalDistenceLimit(15);
    at(kStart);
    at(moved(kStart, 10, 0));
    EXPECT_EQ(detector.thisCoor, kStart);  // dropped

    detector.confiCalDistenceLimit(0);
    detector.confiCalDiffDurationSecond(5);
    detector.stopNaviMode();  // the next position is a first one again
    detector.startNaviMode();
    std::vector<int> analysedAt;
    int second = 0;
    detector.addPoint(checkPoint(moved(kStart, 500, 0), 10000, 180));  // counts on every analysis
    detector.pointDetect = [&](const Points&) { analysedAt.push_back(second); };
    detector.pointRemove = [&](const Points&) {};
    for (second = 0; second <= 11; ++second) {
        at(moved(kStart, 10.0 * second, 0));
        detector.innerPointList.clear();  // so the next analysis reports the point again
    }
    // A position every second, the first at 0: exactly 5 s is not enough, so 6 s; the next would be 12.
    EXPECT_EQ(analysedAt, std::vector<int>{6});
    EXPECT_EQ(detector.thisCoor, moved(kStart, 110, 0));  // every accepted position still moves on
}

TEST_F(NaviModeTest, DeletingAnInnerPointByKeyReportsItAsSudden) {
    const auto point = checkPoint(moved(kStart, 60, 0));
    detector.addPoint(point, "cam-7");
    driveEast(10);
    ASSERT_TRUE(detector.checkIsInnerWithEty(*point));

    detector.tryDeletePointBykey("no-such-key");
    EXPECT_EQ(detector.attachNodes.size(), 1u);
    detector.tryDeletePointBykey("cam-7");
    EXPECT_EQ(deletedInner, Points{point});
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(detector.attachNodes.empty());
    EXPECT_TRUE(detector.pointDic.empty());
}

TEST_F(NaviModeTest, APointIsReportedAgainWhenItComesBackAhead) {
    const auto point = checkPoint(moved(kStart, 60, 0));
    detector.addPoint(point);
    driveEast(10);
    at(moved(kStart, 120, 0));  // past it: removed
    at(moved(kStart, 100, 0));  // turned back west: ahead again
    ASSERT_EQ(detected.size(), 2u);
    EXPECT_EQ(detected[1], Points{point});
}

TEST_F(NaviModeTest, StoppingForgetsThePositionsButNotThePoints) {
    const auto point = checkPoint(moved(kStart, 60, 0));
    detector.addPoint(point);
    driveEast(10);
    detector.stopNaviMode();
    at(moved(kStart, 20, 0));  // ignored while off
    EXPECT_FALSE(detector.beenGetPreCoor);
    EXPECT_EQ(detector.thisCoor, Coordinate2D{});
    EXPECT_TRUE(detector.checkIsInnerWithEty(*point));
    EXPECT_EQ(detector.attachNodes.size(), 1u);
}

TEST(NaviModeHeadings, FollowTheCompassOfTheDegreePlane) {
    constexpr float kPi = 3.1415926535898f;
    const struct {
        float x1, y1, x2, y2, heading;
    } cases[] = {
        {0, 0, 1, 0, 0},           {0, 0, 0, 1, kPi / 2},      {0, 0, -1, 0, kPi}, {0, 0, 0, -1, kPi * 3 / 2},
        {0, 0, 0, 0, kPi * 3 / 2}, {0, 0, 1, -1, kPi * 7 / 4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(NaviModeNetEty::getHuDuWithX1(c.x1, c.y1, c.x2, c.y2), c.heading, 1e-6)
            << c.x2 << "," << c.y2;
    EXPECT_NEAR(NaviModeNetEty::getHuDuDiffByHuDu1(0.1f, 2 * kPi - 0.1f), 0.2f, 1e-5);
    // Out-of-range angles come back into one turn, and nothing hangs on a huge or infinite one.
    EXPECT_NEAR(NaviModeNetEty::convertValue(-kPi / 2), kPi * 3 / 2, 1e-5);
    EXPECT_NEAR(NaviModeNetEty::convertValue(5 * kPi), kPi, 1e-4);
    EXPECT_LT(NaviModeNetEty::convertValue(1e30f), 2 * kPi);
    EXPECT_EQ(NaviModeNetEty::convertValue(INFINITY), 0);
    EXPECT_FLOAT_EQ(NaviModeNetEty::convertJiaoDuByHuDu(kPi / 2), 90);
}

}  // namespace
