/*
 * Turns a stream of device positions into reports of check points coming up ahead and falling
 * behind. getCoor filters the positions by distance and time and keeps the last two accepted ones,
 * whose difference gives the direction of travel. analyze compares that direction with the bearing
 * to each point, moves new matches into innerPointList and then lets checkToRemove take out those
 * now behind. A point is reported once on entry and stays inner, whatever its distance, until it
 * is behind or deleted by key.
 */
#include "cameras/NaviModeNetEty.h"

#include "platform/core/RunLoop.h"
#include "platform/services/Location.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415926535898f;
constexpr float kTwoPi = 6.2831853071796f;
// A point counts as behind the device only past 95 degrees, so one abeam of the road is not dropped.
constexpr float kBehindDegrees = 95;

}  // namespace

void NaviModeNetEty::stopNaviMode() {
    hasBeenStartNavi = false;
    // Clearing the flag along with the positions makes the next position a new baseline; otherwise
    // travel would be measured from the zeroed coordinate.
    preCoor = thisCoor = {};
    beenGetPreCoor = false;
}

void NaviModeNetEty::addPoint(std::shared_ptr<NaviCheckPointEty> point) {
    attachNodes.push_back(std::move(point));
}

void NaviModeNetEty::addPoint(std::shared_ptr<NaviCheckPointEty> point, const std::string& key) {
    // The map takes its copy first, because the move below leaves the pointer empty.
    pointDic[key] = point;
    addPoint(std::move(point));
}

void NaviModeNetEty::tryDeletePointBykey(const std::string& key) {
    const auto found = pointDic.find(key);
    if (found == pointDic.end()) return;
    // A copy of the pointer, so the point outlives its removal from the lists.
    const auto point = found->second;
    if (const auto inner = std::find(innerPointList.begin(), innerPointList.end(), point);
        inner != innerPointList.end()) {
        innerPointList.erase(inner);
        if (pointRemoveBySudden) pointRemoveBySudden(point);
    }
    std::erase(attachNodes, point);
    pointDic.erase(found);
}

bool NaviModeNetEty::checkIsInnerWithEty(const NaviCheckPointEty& point) const {
    // Compares identity, not position: two points at the same place are tracked separately.
    return std::any_of(innerPointList.begin(), innerPointList.end(),
                       [&](const auto& inner) { return inner.get() == &point; });
}

void NaviModeNetEty::getCoor(platform::Coordinate2D position) {
    if (!hasBeenStartNavi) return;
    const platform::Date now = platform::RunLoop::main().currentDate();
    if (!beenGetPreCoor) {
        thisCoor = position;
        preCalDate = now;
        beenGetPreCoor = true;
        return;
    }
    // The distance is taken from the last accepted position, so short steps add up: with a 10 m
    // limit, three 4 m steps in a line are dropped at 4 and 8 m and accepted at 12 m.
    if (getDistenceWithCoor1(thisCoor, position) < calDistenceLimit) return;
    preCoor = thisCoor;
    thisCoor = position;
    // Positions accepted too early still update the direction of travel; only the analysis waits.
    // The equality test matters when the distance limit is 0, since two equal positions give no
    // direction.
    if (thisCoor == preCoor || now.timeIntervalSince(preCalDate) <= calDiffLimitSecond) return;
    preCalDate = now;
    analyze();
}

void NaviModeNetEty::analyze() {
    const float travel = directionOfTravel();
    Points found;
    for (const auto& point : attachNodes) {
        // Both comparisons are strict, so a half-angle of 0 can never match.
        if (getDistenceWithCoor1(thisCoor, point->locationCoor) < point->checkDistence &&
            degreesOffTravel(*point, travel) < point->checkJiaoDu && !checkIsInnerWithEty(*point))
            found.push_back(point);
    }
    // The matches become inner before the callback runs, so checkIsInnerWithEty already holds for
    // them there. The loop over attachNodes is over by then, so the callback may add points.
    innerPointList.insert(innerPointList.end(), found.begin(), found.end());
    if (!found.empty() && pointDetect) pointDetect(found);
    checkToRemove();
}

void NaviModeNetEty::checkToRemove() {
    const float travel = directionOfTravel();
    Points behind;
    for (const auto& point : innerPointList) {
        // Past 95 degrees only: a point at 92 degrees stays inner, one at 100 is removed.
        if (degreesOffTravel(*point, travel) > kBehindDegrees) behind.push_back(point);
    }
    if (behind.empty()) return;
    std::erase_if(innerPointList, [&](const auto& point) {
        return std::find(behind.begin(), behind.end(), point) != behind.end();
    });
    if (pointRemove) pointRemove(behind);
}

float NaviModeNetEty::directionOfTravel() const {
    return getHuDuWithX1(float(preCoor.longitude), float(preCoor.latitude), float(thisCoor.longitude),
                         float(thisCoor.latitude));
}

float NaviModeNetEty::degreesOffTravel(const NaviCheckPointEty& point, float travel) const {
    // Heading east gives a travel of 0; a point due north has a bearing of π/2, so the result is
    // 90 degrees. Straight ahead is 0 and straight behind 180.
    const float bearing =
        getHuDuWithX1(float(thisCoor.longitude), float(thisCoor.latitude),
                      float(point.locationCoor.longitude), float(point.locationCoor.latitude));
    return convertJiaoDuByHuDu(getHuDuDiffByHuDu1(travel, bearing));
}

float NaviModeNetEty::getDistenceWithCoor1(platform::Coordinate2D from, platform::Coordinate2D to) {
    return float(platform::distanceInMetres(from, to));
}

float NaviModeNetEty::getHuDuWithX1(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // A vertical line would divide by zero. Two equal points also end here and give 3π/2.
    if (dx == 0) return dy > 0 ? kPi / 2 : kPi * 3 / 2;
    // atan covers only the right half-plane, so the left half is turned by π: dx -1, dy 1 gives
    // -π/4 + π = 3π/4.
    const float a = std::atan(dy / dx);
    return convertValue(x2 > x1 ? a : a + kPi);
}

float NaviModeNetEty::getHuDuDiffByHuDu1(float heading1, float heading2) {
    // Takes the shorter way round: headings of 350 and 10 degrees differ by 340, which becomes 20.
    // Both inputs must already be in [0, 2π).
    const float d = std::fabs(heading2 - heading1);
    return d > kPi ? kTwoPi - d : d;
}

float NaviModeNetEty::convertValue(float radians) {
    // A remainder rather than adding turns one at a time: a huge or infinite angle would never get there.
    if (!std::isfinite(radians)) return 0;
    // fmod keeps the sign, so -7 becomes about -0.717 and one added turn brings it to 5.566.
    radians = std::fmod(radians, kTwoPi);
    if (radians < 0) radians += kTwoPi;
    if (radians >= kTwoPi) radians -= kTwoPi;  // a tiny negative angle rounds up to a whole turn
    return radians;
}

float NaviModeNetEty::convertJiaoDuByHuDu(float radians) {
    return radians / kPi * 180;
}
