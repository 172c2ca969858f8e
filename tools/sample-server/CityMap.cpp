#include "tools/sample-server/CityMap.h"

namespace sampleserver {

namespace {

struct RoadLayout {
    const char* name;
    const char* district;
    double fromNorth, fromEast, toNorth, toEast;  // kilometres from the centre
};

// The grid of the old town, the river road in the east, the ring roads and the lake district.
constexpr RoadLayout kRoads[] = {
    {"人民路", "老城区", -3.0, 0.0, 3.0, 0.0},     {"中山路", "老城区", 0.4, -4.0, 0.4, 3.5},
    {"解放大道", "老城区", -0.6, -5.0, -0.6, 5.5}, {"站前路", "老城区", 0.9, -1.8, 2.6, -1.8},
    {"文化路", "老城区", -2.2, -2.5, 1.8, -2.5},   {"新华路", "老城区", -1.5, 1.2, 1.9, 1.2},
    {"滨江路", "滨江区", -4.0, 5.2, 4.5, 5.6},     {"敦梅大道", "滨江区", -2.8, 2.0, -2.8, 8.0},
    {"建设路", "滨江区", 1.2, 3.0, 1.2, 7.5},      {"环城北路", "北湖区", 4.5, -5.0, 4.5, 5.0},
    {"湖滨北路", "北湖区", 5.0, -2.0, 7.0, 1.5},   {"北湖大道", "北湖区", 3.0, 0.6, 8.0, 0.6},
    {"环城南路", "南山区", -5.5, -5.0, -5.5, 5.0}, {"南山路", "南山区", -3.0, -1.0, -8.0, -1.0},
    {"东岭大道", "南山区", -6.5, -4.0, -2.0, 4.0},
};

constexpr double kKilometresPerDegreeLatitude = 111.0;
constexpr double kKilometresPerDegreeLongitude = 96.3;  // at this latitude

GeoPoint offset(GeoPoint centre, double north, double east) {
    return {centre.latitude + north / kKilometresPerDegreeLatitude,
            centre.longitude + east / kKilometresPerDegreeLongitude};
}

CityMap makeCity() {
    CityMap city;
    city.cityName = "敦梅市";
    city.platePrefix = "岭A";
    city.centre = {29.8850, 118.4350};
    city.districts = {"老城区", "滨江区", "北湖区", "南山区"};
    int number = 1;
    for (const RoadLayout& layout : kRoads) {
        const std::string id = (number < 10 ? "R0" : "R") + std::to_string(number);
        ++number;
        city.roads.push_back({id, layout.name, layout.district,
                              offset(city.centre, layout.fromNorth, layout.fromEast),
                              offset(city.centre, layout.toNorth, layout.toEast)});
    }
    return city;
}

}  // namespace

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
