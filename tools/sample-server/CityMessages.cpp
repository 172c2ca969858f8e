/*
 * Builds the sample city's messages, travel times and drivers' reports from fixed seeds on the
 * first call of cityMessages, then hands out the same tables for the rest of the run. makeMessages
 * passes one SeededRandom through the makers in turn, so an added or dropped draw shifts what the
 * later lists contain. Road states come from roadTrafficState, which has a generator of its own;
 * broadcasts and travel times both read it and so agree. cityMap() must hold at least three roads
 * with different ids.
 */
#include "tools/sample-server/CityMessages.h"

#include "tools/sample-server/CityClock.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sampleserver {

namespace {

// Ordered from free to jammed: makeTravelTimes uses the position as an index into its speeds, and
// roadTrafficState draws a position, so a new order changes both.
constexpr const char* kStates[] = {"畅通", "缓慢", "拥堵"};
constexpr double kKilometresPerDegreeLatitude = 111.0;
constexpr double kKilometresPerDegreeLongitude = 96.3;

double lengthInKilometres(const CityRoad& road) {
    const double north = (road.to.latitude - road.from.latitude) * kKilometresPerDegreeLatitude;
    const double east = (road.to.longitude - road.from.longitude) * kKilometresPerDegreeLongitude;
    return std::hypot(north, east);
}

// "南向北" for a road drawn from south to north; `reverse` for the other carriageway.
std::string directionOf(const CityRoad& road, bool reverse) {
    const double north = (road.to.latitude - road.from.latitude) * kKilometresPerDegreeLatitude;
    const double east = (road.to.longitude - road.from.longitude) * kKilometresPerDegreeLongitude;
    // A tie counts as north-south and a zero difference as forward. `forward != reverse` then
    // swaps the words for the other carriageway: with north at 2 and east at 1, reverse false
    // gives 南向北 and reverse true 北向南.
    const bool alongNorth = std::abs(north) >= std::abs(east);
    const bool forward = (alongNorth ? north : east) >= 0;
    if (alongNorth) return forward != reverse ? "南向北" : "北向南";
    return forward != reverse ? "西向东" : "东向西";
}

// Another road of the city than `road`, to name a crossing or a detour.
const CityRoad& otherRoad(SeededRandom& random, const CityRoad& road) {
    const auto& roads = cityMap().roads;
    // Draws again until the id differs, so the number of draws varies, and a map with a single
    // road id would never let the loop end.
    const CityRoad* other = &random.pick(roads);
    while (other->id == road.id) other = &random.pick(roads);
    return *other;
}

std::string pictureFor(const std::string& id) {
    return "/pictures/event-" + id + ".jpg";
}

// Numbers count from 1 and are padded to two digits: index 2 in list 'S' gives "S03", index 9
// gives "S10".
std::string messageID(char list, size_t index) {
    return list + std::string(index < 9 ? "0" : "") + std::to_string(index + 1);
}

// The category word of a road state, as a broadcast's tag or remark names it.
std::string categoryOf(const std::string& state) {
    if (state == "畅通") return "畅通路段";
    if (state == "缓慢") return "缓慢路段";
    return "突发事件";
}

// How a broadcast marks its category, so that the list shows every way a row can look: by a tag at the
// start of its text, by its remark, by both disagreeing (the tag counts), by neither.
enum class RemarkKind { Category, Empty, Contrary, OtherWord, Null };
struct BroadcastStyle {
    bool tagged;
    RemarkKind remark;
    bool longText = false;
    bool nullText = false;
};
// Used in turn by index % 8, so the long text falls on indexes 6, 14 and 22 and the null body on
// 7, 15 and 23. A changed number of rows moves them all.
constexpr BroadcastStyle kBroadcastStyles[] = {
    {true, RemarkKind::Empty},           {false, RemarkKind::Category},
    {true, RemarkKind::Contrary},        {false, RemarkKind::OtherWord},
    {false, RemarkKind::Null},           {true, RemarkKind::Null},
    {false, RemarkKind::Category, true}, {false, RemarkKind::Category, false, true},
};

std::optional<std::string> remarkOf(RemarkKind kind, const std::string& category) {
    switch (kind) {
        case RemarkKind::Category:
            return category;
        case RemarkKind::Empty:
            // An empty remark is still a text; textOrNull later turns just the Null kind into
            // null.
            return "";
        case RemarkKind::Contrary:
            return category == "突发事件" ? "畅通路段" : "突发事件";
        case RemarkKind::OtherWord:
            return "交通广播";
        case RemarkKind::Null:
            break;
    }
    return std::nullopt;
}

std::string broadcastText(const CityRoad& road, const CityRoad& near, const std::string& state,
                          bool reverse) {
    if (state == "畅通") return road.name + "(" + directionOf(road, reverse) + ")车流平稳，通行顺畅。";
    if (state == "缓慢") return road.name + "近" + near.name + "路口车多缓行，请耐心驾驶。";
    return road.name + "(" + directionOf(road, reverse) + ")车辆排队较长，建议绕行" + near.name + "。";
}

constexpr const char* kLongTail =
    "据路面监测，该路段早高峰车流量较平日明显增加，预计拥堵将持续三十分钟以上，请过往车辆提前规划出行路线，"
    "注意保持车距，服从现场交通警察指挥，切勿随意变道加塞。";

// Broadcasts tell each road's state in three pages and a bit; most have no picture, a few send null
// instead of "".
std::vector<CityMessage> makeBroadcasts(SeededRandom& random) {
    std::vector<CityMessage> broadcasts;
    const auto& roads = cityMap().roads;
    for (size_t index = 0; index < 26; ++index) {
        // Steps of 7 spread neighbouring messages over the map: indexes 0, 1, 2 ask for roads 0,
        // 7, 14, each modulo the road count. Unless that count is a multiple of 7, no road repeats
        // before the others have had a turn.
        const CityRoad& road = roads[(index * 7) % roads.size()];
        // Drawn even when the text for 畅通 leaves it out, so a road's state does not alter the
        // sequence of draws.
        const CityRoad& near = otherRoad(random, road);
        const std::string& state = roadTrafficState(road);
        const std::string category = categoryOf(state);
        const BroadcastStyle& style = kBroadcastStyles[index % std::size(kBroadcastStyles)];
        std::string body = broadcastText(road, near, state, index % 2 == 1);
        if (style.tagged) body = "【" + category + "】" + body;
        if (style.longText) body += kLongTail;
        CityMessage message{messageID('B', index),
                            road.name,
                            style.nullText ? std::nullopt : std::optional(body),
                            cityTimeBefore(int(index) * 12 + 3),
                            remarkOf(style.remark, category),
                            "",
                            road.pointAt(random.unit())};
        // The picture starts as "", so the remainder by 5 picks its form: 0 a path, 4 null, 1 to 3
        // the empty text.
        if (index % 5 == 0) message.picture = pictureFor(message.id);
        if (index % 5 == 4) message.picture.reset();
        broadcasts.push_back(std::move(message));
    }
    return broadcasts;
}

struct Incident {
    const char* kind;
    const char* what;
};

constexpr Incident kIncidents[] = {
    {"交通事故", "发生两车追尾事故，占用一条车道"},
    {"车辆故障", "一辆货车抛锚，占用右侧车道"},
    {"道路积水", "路面积水较深，小型车辆涉水困难"},
    {"路面遗撒", "路面有砂石遗撒，正在清理"},
};

std::vector<CityMessage> makeSuddenEvents(SeededRandom& random) {
    std::vector<CityMessage> events;
    for (size_t index = 0; index < 24; ++index) {
        const CityRoad& road = random.pick(cityMap().roads);
        const CityRoad& near = otherRoad(random, road);
        const Incident& incident = kIncidents[random.between(0, int(std::size(kIncidents)) - 1)];
        const std::string time = cityTimeBefore(int(index) * 25 + 6);
        // Takes the clock time out of a text such as 2026-12-12 08:05:00: five characters from
        // position 11 give 08:05. A text shorter than 11 characters would make substr throw.
        const std::string body = time.substr(11, 5) + "，" + road.name + "近" + near.name + "路口" +
                                 incident.what + "，请过往车辆减速慢行。";
        const std::string id = messageID('S', index);
        events.push_back({id, road.name, body, time, incident.kind, index % 4 == 3 ? "" : pictureFor(id),
                          road.pointAt(0.15 + 0.7 * random.unit())});
    }
    return events;
}

constexpr const char* kWorks[] = {"路面维修施工", "雨污管网改造", "桥梁检测", "中央绿化带改造"};
constexpr const char* kEffects[] = {"半幅封闭", "占用一条车道", "夜间全封闭"};

std::vector<CityMessage> makePlannedWorks(SeededRandom& random) {
    std::vector<CityMessage> works;
    for (size_t index = 0; index < 23; ++index) {
        const CityRoad& road = random.pick(cityMap().roads);
        const CityRoad& from = otherRoad(random, road);
        // The stretch needs two ends that differ from each other and from the road itself, so the
        // loop below ends only if the map has a third road.
        const CityRoad* to = &otherRoad(random, road);
        while (to->id == from.id) to = &otherRoad(random, road);
        // Drawn one at a time: the operands of one expression have no fixed order of evaluation.
        const int day = 13 + random.between(0, 10);
        // The bounds here and in the next line are the last indexes of kWorks and kEffects written
        // out, so they must change with those arrays.
        const char* work = kWorks[random.between(0, 3)];
        const char* effect = kEffects[random.between(0, 2)];
        const std::string body = road.name + from.name + "至" + to->name + "段自12月" + std::to_string(day) +
                                 "日起进行" + work + "，施工期间" + effect + "，请提前绕行。";
        const std::string id = messageID('P', index);
        works.push_back({id, road.name, body, cityTimeBefore(int(index) * 150 + 40), "施工占道",
                         index % 2 ? "" : pictureFor(id), road.pointAt(random.unit())});
    }
    return works;
}

std::vector<CityMessage> makeNotices(SeededRandom& random) {
    const auto& roads = cityMap().roads;
    const auto& districts = cityMap().districts;
    std::vector<CityMessage> notices;
    for (size_t index = 0; index < 12; ++index) {
        const CityRoad& road = random.pick(roads);
        const std::string& district = districts[index % districts.size()];
        const std::string day = std::to_string(14 + int(index));
        // The three texts are built each time and one is picked by index % 3. Pictures follow the
        // same remainder, so just the one-way notices, the first text, carry one.
        const std::string bodies[] = {
            "关于" + road.name + "实施单向交通组织的通告：自12月" + day + "日起，" + road.name + "实行由" +
                directionOf(road, false) + "单向通行。特此通告。",
            "关于" + district + "部分道路夜间施工交通管制的通告：12月" + day + "日22时至次日6时，" +
                road.name + "禁止机动车通行。特此通告。",
            "关于" + road.name + "限制货车通行的通告：自12月" + day + "日起，每日7时至21时禁止货车驶入" +
                road.name + "。特此通告。",
        };
        const std::string id = messageID('N', index);
        notices.push_back({id, road.name, bodies[index % std::size(bodies)],
                           cityTimeBefore(int(index) * 600 + 90), "交通公告", index % 3 ? "" : pictureFor(id),
                           road.pointAt(0.5)});
    }
    return notices;
}

// Each carriageway's time at the speed its state allows; the opposite carriageway flows more freely.
std::vector<TravelTime> makeTravelTimes() {
    constexpr double kSpeeds[] = {40, 20, 10};  // km/h for 畅通, 缓慢, 拥堵
    std::vector<TravelTime> times;
    for (const CityRoad& road : cityMap().roads) {
        const std::string& state = roadTrafficState(road);
        // Compares text, not pointers, since the state is a std::string. A word outside kStates
        // would give 3, past the end of kSpeeds; roadTrafficState returns only words from kStates.
        const int busy = int(std::ranges::find(kStates, state) - std::begin(kStates));
        for (const bool reverse : {false, true}) {
            const int level = reverse ? std::max(0, busy - 1) : busy;
            // A 2 km road in 拥堵 takes 2 / 10 * 60 = 12 minutes, and its other carriageway, one
            // level freer, 6. Short roads that round to 0 are shown as 1 minute.
            const int minutes = std::max(1, int(std::lround(lengthInKilometres(road) / kSpeeds[level] * 60)));
            times.push_back({road.name + "(" + directionOf(road, reverse) + ")",
                             "约" + std::to_string(minutes) + "分钟", kStates[level]});
        }
    }
    return times;
}

// Repeats weight the draw: "301" and "302" each fill two of the six places, "303" and "305" one.
constexpr const char* kReportCodes[] = {"301", "302", "302", "303", "301", "305"};

std::vector<SharedReport> makeSharedReports(SeededRandom& random) {
    std::vector<SharedReport> reports;
    for (size_t index = 0; index < 16; ++index) {
        const CityRoad& road = random.pick(cityMap().roads);
        const std::string id = std::to_string(60017 + index * 3);
        const char* code = kReportCodes[random.between(0, int(std::size(kReportCodes)) - 1)];
        const std::string place = road.name + "近" + otherRoad(random, road).name;
        reports.push_back({id, code, cityTimeBefore(int(index) * 9 + 2), road.name, place,
                           index % 2 ? "" : "/pictures/report-" + id + ".jpg", road.pointAt(random.unit())});
    }
    return reports;
}

CityMessages makeMessages() {
    SeededRandom random(kCitySeed ^ 0x6d657373616765ULL);
    CityMessages messages;
    messages.broadcasts = makeBroadcasts(random);
    messages.suddenEvents = makeSuddenEvents(random);
    messages.plannedWorks = makePlannedWorks(random);
    messages.notices = makeNotices(random);
    messages.travelTimes = makeTravelTimes();
    messages.sharedReports = makeSharedReports(random);
    return messages;
}

}  // namespace

const CityMessages& cityMessages() {
    static const CityMessages messages = makeMessages();
    return messages;
}

platform::Json textOrNull(const std::optional<std::string>& text) {
    return text ? platform::Json(*text) : platform::Json::null();
}

// Looks the road up by id, so a copy of a map's road works too. The states stand in the order of
// cityMap().roads; an id not found there gets the first road's state.
const std::string& roadTrafficState(const CityRoad& road) {
    static const std::vector<std::string> states = [] {
        SeededRandom random(kCitySeed ^ 0x7374617465ULL);
        std::vector<std::string> byRoad;
        // A draw of 0 to 3 divides to 0 (畅通), 4 to 7 to 1 (缓慢), 8 and 9 to 2 (拥堵), so the index
        // stays inside kStates.
        for (size_t index = 0; index < cityMap().roads.size(); ++index)
            byRoad.emplace_back(kStates[random.between(0, 9) / 4]);  // mostly flowing, a few jams
        return byRoad;
    }();
    const auto& roads = cityMap().roads;
    const auto found = std::ranges::find(roads, road.id, &CityRoad::id);
    return states[found == roads.end() ? 0 : size_t(found - roads.begin())];
}

}  // namespace sampleserver
