#pragma once
#include "platform/core/Json.h"
#include "tools/sample-server/CityMap.h"

#include <optional>
#include <string>
#include <vector>

namespace sampleserver {

// The traffic messages the sample city has published this morning, newest first, all naming the
// roads of cityMap(). Made once from the city's seed.

struct CityMessage {
    std::string id;  // "S03"
    std::string roadName;
    std::optional<std::string> body;  // nothing: sent as null
    std::string time;
    // A broadcast's category word ("畅通路段", "缓慢路段", "突发事件", another word, "" or nothing);
    // else the kind of message. Nothing: sent as null.
    std::optional<std::string> remark;
    // A picture path on the server ("/pictures/event-S03.jpg"), "" for none; nothing: sent as null.
    std::optional<std::string> picture;
    GeoPoint place;
};

struct TravelTime {
    std::string roadName;  // "人民路(南向北)"
    std::string duration;  // "约8分钟"
    std::string state;     // "畅通", "缓慢" or "拥堵"
};

struct SharedReport {  // a driver's congestion report
    std::string id;
    std::string subtype;  // report-type code, mostly "301" to "303"
    std::string created;
    std::string roadName;
    std::string place;    // "滨江路近建设路"
    std::string picture;  // a picture path on the server, "" for none
    GeoPoint point;
};

struct CityMessages {
    std::vector<CityMessage> broadcasts;
    std::vector<CityMessage> suddenEvents;
    std::vector<CityMessage> plannedWorks;
    std::vector<CityMessage> notices;
    std::vector<TravelTime> travelTimes;  // both directions of every road
    std::vector<SharedReport> sharedReports;
};

const CityMessages& cityMessages();

// A text of the city's tables as the server sends it: null where the table holds none.
platform::Json textOrNull(const std::optional<std::string>& text);

// How the road flows this morning: "畅通", "缓慢" or "拥堵"; the broadcasts and travel times agree.
const std::string& roadTrafficState(const CityRoad& road);

}  // namespace sampleserver
