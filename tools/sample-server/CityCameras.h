#pragma once
#include "tools/sample-server/CityMap.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sampleserver {

// The city's roadside equipment: snapshot cameras, enforcement cameras and expressway ramps, placed
// along the roads of cityMap(). Fixed by the seed, so every run serves the same city.

struct CityCamera {
    std::string id;    // "20103": road 1, third camera
    std::string name;  // "人民路中山路口", "人民路体育馆"
    const CityRoad* road = nullptr;
    double fraction = 0;  // how far along its road: 0 at `from`, 1 at `to`
    GeoPoint point;
};

struct EnforcementCamera {
    std::string id;
    std::string name;
    const CityRoad* road = nullptr;
    GeoPoint point;
    std::string policeType;  // "4001" city road, "4002" urban expressway, "4003" highway
    int speedLimit = 0;      // km/h
    std::string catches;     // what it records: "闯红灯抓拍", "区间测速起点" ...
};

struct CityRamp {
    std::string id;
    std::string name;  // "环城北路人民路入口"
    const CityRoad* road = nullptr;
    GeoPoint point;
};

struct CityCameras {
    std::vector<CityCamera> cameras;  // road by road, each road's from its start to its end
    std::vector<EnforcementCamera> enforcement;
    std::vector<CityRamp> ramps;

    const CityCamera* camera(std::string_view id) const;  // nullptr when there is none
    std::vector<const CityCamera*> onRoad(std::string_view roadName) const;
    std::vector<const CityCamera*> inDistrict(std::string_view district) const;
};

// The one set, made once.
const CityCameras& cityCameras();

// Metres between two points, flat-earth: plenty for one city.
double distanceInMetres(GeoPoint a, GeoPoint b);
// Metres from a point to the nearest point of a road.
double distanceToRoad(GeoPoint point, const CityRoad& road);
// How far along `a` (0 at its start, 1 at its end) it crosses `b`; nothing when they do not cross.
std::optional<double> crossingOf(const CityRoad& a, const CityRoad& b);

}  // namespace sampleserver
