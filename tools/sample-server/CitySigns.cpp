#include "tools/sample-server/CitySigns.h"

#include "tools/sample-server/CityTraffic.h"

#include <algorithm>
#include <cmath>

namespace sampleserver {

namespace {

// A road carries up to two signs, at two of these three places.
constexpr double kPlaces[] = {0.2, 0.5, 0.8};
constexpr double kLookAhead = 1.0 / 6;  // a board tells of the stretch it stands on and the next one

constexpr const char* kReminders[] = {"文明驾驶 礼让行人", "系好安全带", "严禁酒后驾驶", "雨雾天气 谨慎驾驶",
                                      "请勿占用应急车道"};

// "北段" for a sign in the northern part of the road, "中段" in its middle.
std::string partOfRoad(const CityRoad& road, double fraction) {
    if (std::abs(fraction - 0.5) < 0.01) return "中段";
    const GeoPoint here = road.pointAt(fraction), middle = road.pointAt(0.5);
    const double north = here.latitude - middle.latitude;
    const double east =
        (here.longitude - middle.longitude) * std::cos(middle.latitude * std::acos(-1.0) / 180);
    if (std::abs(north) >= std::abs(east)) return north > 0 ? "北段" : "南段";
    return east > 0 ? "东段" : "西段";
}

std::vector<CitySign> placeSigns() {
    SeededRandom random(kCitySeed ^ 0x5167'0000ull);
    std::vector<CitySign> signs;
    int roadNumber = 0;
    for (const CityRoad& road : cityMap().roads) {
        ++roadNumber;
        const int count = random.between(0, 2);
        const int skipped =
            random.between(0, 2);  // with one sign, the one place used; with two, the one left out
        for (int place = 0; place < 3; ++place) {
            if ((count == 1 && place != skipped) || (count == 2 && place == skipped) || count == 0) continue;
            const double fraction = kPlaces[place];
            signs.push_back({std::to_string(3000 + roadNumber * 10 + place),
                             road.name + partOfRoad(road, fraction) + "情报板", &road, fraction,
                             road.pointAt(fraction)});
        }
    }
    return signs;
}

RoadColour trafficAhead(const CitySign& sign, std::int64_t minute) {
    const double next =
        sign.roadFraction + kLookAhead <= 1 ? sign.roadFraction + kLookAhead : sign.roadFraction - kLookAhead;
    return std::max(roadColourAt(*sign.road, sign.roadFraction, minute),
                    roadColourAt(*sign.road, next, minute));
}

}  // namespace

const std::vector<CitySign>& citySigns() {
    static const std::vector<CitySign> signs = placeSigns();
    return signs;
}

const CitySign* findCitySign(std::string_view id) {
    const auto found = std::ranges::find(citySigns(), id, &CitySign::id);
    return found == citySigns().end() ? nullptr : &*found;
}

std::vector<BoardLine> boardLinesAt(const CitySign& sign, std::int64_t minute) {
    using Ink = BoardLine::Ink;
    switch (trafficAhead(sign, minute)) {
        case RoadColour::Congested:
            return {{"前方拥堵", Ink::Red}, {"请减速慢行", Ink::Yellow}};
        case RoadColour::Slow:
            return {{"前方车多缓行", Ink::Yellow}, {"请保持车距", Ink::Green}};
        case RoadColour::Smooth:
            break;
    }
    // The reminder changes every ten minutes, and neighbouring signs do not all show the same one.
    const size_t reminder = size_t(minute / 10 + std::stoll(sign.id)) % std::size(kReminders);
    return {{"前方道路畅通", Ink::Green}, {kReminders[reminder], Ink::Yellow}};
}

}  // namespace sampleserver
