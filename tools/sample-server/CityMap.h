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

struct CityRoad {
    std::string id;    // "R01" ...
    std::string name;  // "人民路"
    std::string district;
    GeoPoint from;  // a straight road from one end to the other
    GeoPoint to;

    GeoPoint pointAt(double fraction) const;  // 0 at `from`, 1 at `to`
};

struct CityMap {
    std::string cityName;     // "敦梅市"
    std::string platePrefix;  // "岭A"
    GeoPoint centre;
    std::vector<CityRoad> roads;
    std::vector<std::string> districts;
};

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
