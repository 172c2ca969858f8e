#include "tools/sample-server/CityMap.h"

namespace sampleserver {

namespace {

constexpr GeoPoint kCentre{29.8850, 118.4350};

struct RoadLayout {
    const char* name;
    const char* district;
    double fromNorth, fromEast, toNorth, toEast;  // kilometres from the centre
    RoadClass roadClass;
};

// The grid of the old town, the river road in the east, the ring roads and the lake district.
constexpr RoadLayout kRoads[] = {
    {"人民路", "老城区", -3.0, 0.0, 3.0, 0.0, RoadClass::Street},
    {"中山路", "老城区", 0.4, -4.0, 0.4, 3.5, RoadClass::Street},
    {"解放大道", "老城区", -0.6, -5.0, -0.6, 5.5, RoadClass::Avenue},
    {"站前路", "老城区", 0.9, -1.8, 2.6, -1.8, RoadClass::Street},
    {"文化路", "老城区", -2.2, -2.5, 1.8, -2.5, RoadClass::Street},
    {"新华路", "老城区", -1.5, 1.2, 1.9, 1.2, RoadClass::Street},
    {"滨江路", "滨江区", -4.0, 5.2, 4.5, 5.6, RoadClass::Street},
    {"敦梅大道", "滨江区", -2.8, 2.0, -2.8, 8.0, RoadClass::Avenue},
    {"建设路", "滨江区", 1.2, 3.0, 1.2, 7.5, RoadClass::Street},
    {"环城北路", "北湖区", 4.5, -5.0, 4.5, 5.0, RoadClass::Ring},
    {"湖滨北路", "北湖区", 5.0, -2.0, 7.0, 1.5, RoadClass::Street},
    {"北湖大道", "北湖区", 3.0, 0.6, 8.0, 0.6, RoadClass::Avenue},
    {"环城南路", "南山区", -5.5, -5.0, -5.5, 5.0, RoadClass::Ring},
    {"南山路", "南山区", -3.0, -1.0, -8.0, -1.0, RoadClass::Street},
    {"东岭大道", "南山区", -6.5, -4.0, -2.0, 4.0, RoadClass::Avenue},
};

struct ParkLayout {
    const char* name;
    std::vector<std::pair<double, double>> corners;  // kilometres north and east of the centre
};

// Between the roads: a park by the square, one on the southern hills, a strip along the river and the
// grounds around the lake.
const ParkLayout kParks[] = {
    {"人民公园", {{1.6, 0.15}, {1.6, 1.05}, {0.55, 1.05}, {0.55, 0.15}}},
    {"南山公园", {{-6.3, -3.4}, {-6.3, -1.3}, {-8.0, -1.3}, {-8.0, -3.4}}},
    {"滨江公园", {{3.0, 5.68}, {3.0, 6.47}, {-3.0, 6.2}, {-3.0, 5.4}}},
    {"北湖公园", {{8.6, -2.6}, {8.6, 0.2}, {6.2, 0.2}, {6.2, -2.6}}},
};

constexpr double kKilometresPerDegreeLatitude = 111.0;
constexpr double kKilometresPerDegreeLongitude = 96.3;  // at this latitude

CityMap makeCity() {
    CityMap city;
    city.cityName = "敦梅市";
    city.platePrefix = "岭A";
    city.centre = kCentre;
    city.squareName = "人民广场";
    city.districts = {"老城区", "滨江区", "北湖区", "南山区"};
    // Near enough to the centre that the map screen's first view, on either phone, shows every name
    // clear of its buttons and search bar.
    city.districtLabels = {{"老城区", cityPoint(-1.3, -1.3)},
                           {"滨江区", cityPoint(-0.6, 3.3)},
                           {"北湖区", cityPoint(3.6, 1.8)},
                           {"南山区", cityPoint(-4.2, 0.8)}};
    int number = 1;
    for (const RoadLayout& layout : kRoads) {
        const std::string id = (number < 10 ? "R0" : "R") + std::to_string(number);
        ++number;
        city.roads.push_back({id, layout.name, layout.district, cityPoint(layout.fromNorth, layout.fromEast),
                              cityPoint(layout.toNorth, layout.toEast), layout.roadClass});
    }
    city.water = {"敦梅江", cityPoint(-9.0, 6.3), cityPoint(9.0, 7.1), 0.6, "北湖", cityPoint(7.4, -1.2),
                  0.9};
    for (const ParkLayout& layout : kParks) {
        CityPark park{layout.name, {}};
        for (const auto& [north, east] : layout.corners) park.outline.push_back(cityPoint(north, east));
        city.parks.push_back(std::move(park));
    }
    return city;
}

}  // namespace

GeoPoint cityPoint(double kmNorth, double kmEast) {
    return {kCentre.latitude + kmNorth / kKilometresPerDegreeLatitude,
            kCentre.longitude + kmEast / kKilometresPerDegreeLongitude};
}

GeoPoint CityRoad::pointAt(double fraction) const {
    return {from.latitude + (to.latitude - from.latitude) * fraction,
            from.longitude + (to.longitude - from.longitude) * fraction};
}

const CityMap& cityMap() {
    static const CityMap city = makeCity();
    return city;
}

std::uint64_t hashOf(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ULL;
    return hash;
}

std::uint64_t SeededRandom::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int SeededRandom::between(int low, int high) {
    return low + int(next() % std::uint64_t(high - low + 1));
}

double SeededRandom::unit() {
    return double(next() >> 11) * 0x1.0p-53;
}

}  // namespace sampleserver
