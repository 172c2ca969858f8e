#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sampleserver {

// The made-up served city every family of the sample server draws on, so cameras, signs, diagrams,
// events and places name the same roads. Everything is fixed by the seed.

struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
};

// How wide a road is drawn on the city's map: the ring roads, the avenues (大道), the other streets.
enum class RoadClass { Ring, Avenue, Street };

struct CityRoad {
    std::string id;    // "R01" ...
    std::string name;  // "人民路"
    std::string district;
    GeoPoint from;  // a straight road from one end to the other
    GeoPoint to;
    RoadClass roadClass = RoadClass::Street;

    GeoPoint pointAt(double fraction) const;  // 0 at `from`, 1 at `to`
};

// The river east of the riverside road and the lake north of the lakeside road.
struct CityWater {
    std::string riverName;
    GeoPoint riverSouth, riverNorth;
    double riverWidthKm = 0;
    std::string lakeName;
    GeoPoint lakeCentre;
    double lakeRadiusKm = 0;
};

struct CityPark {
    std::string name;
    std::vector<GeoPoint> outline;  // corners in order
};

struct CityLabel {
    std::string text;
    GeoPoint at;
};

struct CityMap {
    std::string cityName;     // "敦梅市"
    std::string platePrefix;  // "岭A"
    GeoPoint centre;          // the square in front of the city hall
    std::string squareName;   // "人民广场"
    std::vector<CityRoad> roads;
    std::vector<std::string> districts;
    std::vector<CityLabel> districtLabels;
    CityWater water;
    std::vector<CityPark> parks;
};

// A point of the city given in kilometres north and east of its centre.
GeoPoint cityPoint(double kmNorth, double kmEast);

// The one city, made once.
const CityMap& cityMap();

// A small deterministic generator (SplitMix64), so every run of the server serves the same city.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    int between(int low, int high);  // inclusive
    double unit();                   // [0, 1)
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[size_t(between(0, int(items.size()) - 1))];
    }

private:
    std::uint64_t state_;
};

inline constexpr std::uint64_t kCitySeed = 20261212;

// FNV-1a of a text, to seed a generator from a name or id the same way on every machine.
std::uint64_t hashOf(std::string_view text);

}  // namespace sampleserver
