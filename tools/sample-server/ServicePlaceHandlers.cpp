/*
 * Answers the "poi" requests for service places and convenience points, and hooks in the
 * towed-vehicle handlers. Plain place lists come straight from the shared directory through a
 * table of paths; squadrons are filtered from it by brigade. Convenience points are computed once,
 * from the crossings of the city's roads, a seeded choice of roads and the directory's quick-claim
 * points, then kept for the life of the process. Handlers only read this shared data, so answers
 * stay the same from one request to the next.
 */
#include "tools/sample-server/ServicePlaceHandlers.h"

#include "platform/core/NumberFormat.h"
#include "tools/sample-server/SampleServer.h"
#include "tools/sample-server/ServicePlaces.h"
#include "tools/sample-server/TowQueryHandlers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sampleserver {

namespace {

using platform::Json;

Json placeRecord(const ServicePlace& place) {
    // Coordinates go out as text with formatFixed6, not as JSON numbers, and the district is sent
    // under the key "region".
    return Json::object({{"address", place.address},
                         {"id", place.id},
                         {"latitude", platform::formatFixed6(place.point.latitude)},
                         {"longitude", platform::formatFixed6(place.point.longitude)},
                         {"name", place.name},
                         {"phone", place.phone},
                         {"postcode", place.postcode},
                         {"region", place.district}});
}

Answer placeList(const std::vector<ServicePlace>& places) {
    Json list = Json::array();
    for (const ServicePlace& place : places) list.push(placeRecord(place));
    return Answer::ok(std::move(list));
}

// Pairs a request path with the directory member that answers it. A further plain list needs only
// a row here, since registerServicePlaceHandlers loops over the table.
const std::pair<const char*, std::vector<ServicePlace> ServicePlaceDirectory::*> kPlaceLists[] = {
    {"poi/fetchDadui", &ServicePlaceDirectory::brigades},
    {"poi/fetchALLZhongdui", &ServicePlaceDirectory::squadrons},
    {"poi/fetchKuaipei", &ServicePlaceDirectory::quickClaimPoints},
    {"poi/fetchStop", &ServicePlaceDirectory::carParks},
    {"poi/fetchHospital", &ServicePlaceDirectory::hospitals},
    {"poi/fetchJkkc", &ServicePlaceDirectory::inspectionStations},
    {"poi/fetchCgs", &ServicePlaceDirectory::vehicleOffices},
};

// A brigade's squadrons are those of its district; a name that is no brigade's has none.
Answer squadronsOf(const Request& request) {
    const auto brigadeName = request.field("dadui");
    // Only a missing or empty name is refused; an unknown one ends in an ok answer with an empty
    // list.
    if (!brigadeName || brigadeName->empty()) return Answer::refused("请指定交警大队");
    const ServicePlaceDirectory& places = servicePlaces();
    const auto brigade = std::ranges::find(places.brigades, *brigadeName, &ServicePlace::name);
    std::vector<ServicePlace> squadrons;
    if (brigade != places.brigades.end()) {
        std::ranges::copy_if(
            places.squadrons, std::back_inserter(squadrons),
            [&](const ServicePlace& squadron) { return squadron.district == brigade->district; });
    }
    return placeList(squadrons);
}

// Both pointers lead into the city's road list, so a Crossing is usable only while that list stays
// in place. The point is measured along the first road.
struct Crossing {
    const CityRoad* first;
    const CityRoad* second;
    GeoPoint point;
};

// Where two of the city's straight roads cross, in the order of the road list.
std::vector<Crossing> crossings() {
    std::vector<Crossing> found;
    const auto& roads = cityMap().roads;
    for (size_t i = 0; i < roads.size(); ++i) {
        for (size_t j = i + 1; j < roads.size(); ++j) {
            const GeoPoint a = roads[i].from, b = roads[i].to, c = roads[j].from, d = roads[j].to;
            // Solves a + t(b - a) = c + u(d - c), with t and u as the fractions along the two
            // roads. For a = (0, 0), b = (2, 0), c = (1, -1), d = (1, 1), written as longitude and
            // latitude, the denominator is 2 * 2 - 0 * 2 = 4, t is (1 * 2 - -1 * 0) / 4 = 0.5 and
            // u is (1 * 0 - -1 * 2) / 4 = 0.5: the roads meet halfway along each.
            const double denominator = (b.longitude - a.longitude) * (d.latitude - c.latitude) -
                                       (b.latitude - a.latitude) * (d.longitude - c.longitude);
            // Parallel roads make the denominator zero or nearly so; skipping them avoids dividing
            // by it.
            if (std::abs(denominator) < 1e-12) continue;
            const double t = ((c.longitude - a.longitude) * (d.latitude - c.latitude) -
                              (c.latitude - a.latitude) * (d.longitude - c.longitude)) /
                             denominator;
            const double u = ((c.longitude - a.longitude) * (b.latitude - a.latitude) -
                              (c.latitude - a.latitude) * (b.longitude - a.longitude)) /
                             denominator;
            // The endless lines meet somewhere, but the roads do so only if both fractions lie
            // within 0 to 1. Roads that just touch at an end count as crossing.
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
                found.push_back({&roads[i], &roads[j], roads[i].pointAt(t)});
        }
    }
    return found;
}

struct ConveniencePoint {
    std::string name;
    std::string address;
    std::string phone;
    GeoPoint point;
};

// A brigade's phone text holds the duty desk's number first and the office's after a comma, so the
// part before the comma is wanted. Without a comma, find gives npos and substr returns the whole
// text.
std::string dutyPhoneOf(const std::string& district) {
    const std::string& phones = servicePlaces().brigadeOf(district).phone;
    return phones.substr(0, phones.find(','));
}

// District and phone are taken from the first road, even if the second lies in another district.
// The suffix goes on the name only, not on the address.
ConveniencePoint atCrossing(const Crossing& crossing, const char* what) {
    const std::string& district = crossing.first->district;
    const std::string corner = crossing.first->name + "与" + crossing.second->name + "交叉口";
    return {corner + what, cityMap().cityName + district + corner, dutyPhoneOf(district), crossing.point};
}

// Congestion points and enforcement cameras sit at crossroads (alternate ones, so the two kinds
// differ), waterlogging points at the low stretches of a few roads, quick-claim points are the offices.
std::map<int, std::vector<ConveniencePoint>> makeConveniencePoints() {
    std::map<int, std::vector<ConveniencePoint>> points;
    const std::vector<Crossing> corners = crossings();
    for (size_t i = 0; i < corners.size(); ++i) {
        if (i % 2 == 0)
            points[401].push_back(atCrossing(corners[i], ""));
        else
            points[404].push_back(atCrossing(corners[i], "电子警察"));
    }
    // A seed of its own keeps these draws independent of those that make the directory.
    SeededRandom random(kCitySeed ^ 0x424d4e50ULL);
    const auto& roads = cityMap().roads;
    size_t roadIndex = size_t(random.between(0, int(roads.size()) - 1));
    for (const char* stretch : {"下穿通道", "低洼路段", "桥下路段", "低洼路段"}) {
        const CityRoad& road = roads[roadIndex];
        // With 10 roads and a start at 3 the picks are 3, 7, 1 and 5. The four differ as long as
        // the number of roads does not divide 4, 8 or 12, and the list must not be empty.
        roadIndex = (roadIndex + 4) % roads.size();  // four different roads
        points[402].push_back({road.name + stretch, cityMap().cityName + road.district + road.name,
                               dutyPhoneOf(road.district), road.pointAt(0.2 + 0.6 * random.unit())});
    }
    for (const ServicePlace& office : servicePlaces().quickClaimPoints)
        points[403].push_back({office.name, office.address, office.phone, office.point});
    return points;
}

// Built on the first call; the language makes that initialisation run once even when several
// handler threads arrive together.
const std::map<int, std::vector<ConveniencePoint>>& conveniencePoints() {
    static const auto points = makeConveniencePoints();
    return points;
}

std::optional<int> kindOf(const Request& request) {
    const auto text = request.field("poitype");
    // Texts such as "401a" or "-1" give no kind and are refused by the caller, while a number that
    // is not a known kind gets an empty list.
    if (!text || text->empty() || !std::ranges::all_of(*text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return platform::parseLeadingInt(*text);
}

Answer conveniencePointsOf(const Request& request) {
    const auto kind = kindOf(request);
    if (!kind) return Answer::refused("请指定便民点类型");
    Json list = Json::array();
    const auto found = conveniencePoints().find(*kind);
    if (found == conveniencePoints().end()) return Answer::ok(std::move(list));
    int number = 1;
    for (const ConveniencePoint& point : found->second) {
        // Ids count from 1 within a kind: the first two of kind 401 are 401001 and 401002. They
        // are stable because the lists never change after being built, and the product stays small
        // because only a kind found in the map gets here.
        list.push(Json::object({{"address", point.address},
                                {"id", std::to_string(*kind * 1000 + number++)},
                                {"latitude", platform::formatFixed6(point.point.latitude)},
                                {"longitude", platform::formatFixed6(point.point.longitude)},
                                {"name", point.name},
                                {"phone", point.phone}}));
    }
    return Answer::ok(std::move(list));
}

}  // namespace

void registerServicePlaceHandlers(SampleServer& server) {
    for (const auto& entry : kPlaceLists) {
        // The lambda keeps a copy of the member pointer and looks the directory up when a request
        // comes.
        server.handle(entry.first,
                      [list = entry.second](const Request&) { return placeList(servicePlaces().*list); });
    }
    server.handle("poi/fetchZhongduiByDadui", squadronsOf);
    server.handle("poi/fetchBianmin", conveniencePointsOf);
    registerTowQueryHandlers(server);
}

}  // namespace sampleserver
