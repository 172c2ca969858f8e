#pragma once
#include "tools/sample-server/CityMap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sampleserver {

// The variable message signs along the roads of cityMap(), and what each board shows in a given
// minute, in two or three lines: the traffic just ahead of it (from the city's live traffic) or, when
// the road is clear, a safety reminder. 人民路 has nine signs, several roads one, and one sign of 北湖大道
// serves no picture.

struct CitySign {
    std::string id;    // "poiid"
    std::string name;  // "人民路北段情报板"
    const CityRoad* road;
    double roadFraction;  // where it stands: 0 at the road's `from`, 1 at its `to`
    GeoPoint position;
    bool pictureFails = false;  // its board's picture is never served, as when a sign is off line
};

struct BoardLine {
    enum class Ink { Amber, Green };
    std::string text;
    Ink ink;
};

// Grouped by road, in the order of cityMap()'s roads; made once.
const std::vector<CitySign>& citySigns();
// Nothing when the id is none of the city's.
const CitySign* findCitySign(std::string_view id);
std::vector<BoardLine> boardLinesAt(const CitySign& sign, std::int64_t minute);

}  // namespace sampleserver
