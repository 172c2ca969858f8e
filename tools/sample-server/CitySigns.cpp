#include "tools/sample-server/CitySigns.h"

#include "tools/sample-server/CityTraffic.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace sampleserver {

namespace {

// How many signs each road of cityMap() carries, in its order: one with a pager of three pages, some
// with one, some with none.
constexpr int kSignsPerRoad[] = {9, 2, 3, 1, 0, 2, 2, 1, 0, 2, 0, 2, 2, 0, 1};
// Where along its road each sign of a road with that many stands.
const std::vector<double> kPlaces[] = {{},         {0.5},
                                       {0.2, 0.8}, {0.2, 0.5, 0.8},
                                       {},         {},
                                       {},         {},
                                       {},         {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}};
constexpr const char* kPictureFailsOn = "北湖大道";  // its second sign's picture
constexpr double kLookAhead = 1.0 / 6;  // a board tells of the stretch it stands on and the next one
constexpr const char* kNumbers[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

using Ink = BoardLine::Ink;
// Reminders of one and two lines; a board shows one below "前方道路畅通".
const std::vector<std::vector<const char*>> kReminders = {{"文明驾驶 礼让行人"},
                                                          {"系好安全带"},
                                                          {"严禁酒后驾驶", "拒绝疲劳驾驶"},
                                                          {"雨雾天气", "减速慢行"},
                                                          {"请勿占用应急车道"}};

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
    std::vector<CitySign> signs;
    int roadNumber = 0;
    for (const CityRoad& road : cityMap().roads) {
        ++roadNumber;
        const auto count = size_t(kSignsPerRoad[size_t(roadNumber - 1) % std::size(kSignsPerRoad)]);
        const std::vector<double>& places = kPlaces[count];
        for (size_t place = 0; place < places.size(); ++place) {
            const double fraction = places[place];
            // Many signs of one road are numbered; a few are named for the part of the road they stand on.
            const std::string part =
                count > 3 ? std::string(kNumbers[place]) + "号" : partOfRoad(road, fraction);
            signs.push_back({std::to_string(3000 + roadNumber * 10 + int(place)), road.name + part + "情报板",
                             &road, fraction, road.pointAt(fraction),
                             road.name == kPictureFailsOn && place == 1});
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
    switch (trafficAhead(sign, minute)) {
        case RoadColour::Congested:
            return {{"前方拥堵", Ink::Amber}, {"请减速慢行", Ink::Amber}, {"注意保持车距", Ink::Green}};
        case RoadColour::Slow:
            return {{"前方车多缓行", Ink::Amber}, {"请保持车距", Ink::Green}};
        case RoadColour::Smooth:
            break;
    }
    // The reminder changes every ten minutes, and neighbouring signs do not all show the same one.
    const size_t reminder = size_t(minute / 10 + std::stoll(sign.id)) % kReminders.size();
    std::vector<BoardLine> lines{{"前方道路畅通", Ink::Green}};
    for (const char* line : kReminders[reminder]) lines.push_back({line, Ink::Amber});
    return lines;
}

}  // namespace sampleserver
