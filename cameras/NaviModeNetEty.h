#pragma once
#include "cameras/NaviCheckPointEty.h"
#include "platform/core/Coordinate.h"
#include "platform/core/Date.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Navigation mode's check-point detector: fed the device's positions, it reports the check points that
// come within range ahead of the device and, later, those that fell behind it. Headings are taken on the
// plane of longitude (x) and latitude (y) in degrees, in radians in [0, 2π), in single precision. It does
// no I/O; its callbacks run on the caller's thread.
class NaviModeNetEty {
public:
    using Points = std::vector<std::shared_ptr<NaviCheckPointEty>>;

    void startNaviMode() { hasBeenStartNavi = true; }
    // Forgets the positions (the next one is a first position again) but keeps the points.
    void stopNaviMode();
    void confiCalDiffDurationSecond(float seconds) { calDiffLimitSecond = seconds; }
    void confiCalDistenceLimit(float metres) { calDistenceLimit = metres; }

    void addPoint(std::shared_ptr<NaviCheckPointEty> point);
    void addPoint(std::shared_ptr<NaviCheckPointEty> point, const std::string& key);
    // An inner point deleted this way goes to pointRemoveBySudden, not pointRemove.
    void tryDeletePointBykey(const std::string& key);
    bool checkIsInnerWithEty(const NaviCheckPointEty& point) const;

    // The next device position: ignored while navigation mode is off, dropped when closer than the
    // distance limit, analysed when the time limit since the last analysis has passed.
    void getCoor(platform::Coordinate2D position);
    void analyze();
    void checkToRemove();

    static float getDistenceWithCoor1(platform::Coordinate2D from, platform::Coordinate2D to);
    static float getHuDuWithX1(float x1, float y1, float x2, float y2);
    static float getHuDuDiffByHuDu1(float heading1, float heading2);  // in [0, π]
    static float convertValue(float radians);                         // into [0, 2π)
    static float convertJiaoDuByHuDu(float radians);                  // to degrees

    bool hasBeenStartNavi = false;
    bool beenGetPreCoor = false;
    platform::Coordinate2D preCoor;
    platform::Coordinate2D thisCoor;
    Points innerPointList;
    std::map<std::string, std::shared_ptr<NaviCheckPointEty>> pointDic;
    float calDiffLimitSecond = 0;
    float calDistenceLimit = 0;
    float calJiaoDuLimit = 0;  // kept for callers; each point's own half-angle is what counts
    Points attachNodes;
    std::function<void(const Points&)> pointDetect;
    std::function<void(const Points&)> pointRemove;
    std::function<void(const std::shared_ptr<NaviCheckPointEty>&)> pointRemoveBySudden;
    platform::Date preCalDate;

private:
    float directionOfTravel() const;
    // Degrees between the direction of travel and the bearing from the device to the point.
    float degreesOffTravel(const NaviCheckPointEty& point, float travel) const;
};
