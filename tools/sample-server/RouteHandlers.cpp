/*
 * Answers the "userroute" actions from routes held in memory, one list per device id. A route sent
 * by a device is checked and parsed by withRouteFrom before the store sees it, so a refused
 * request changes no stored route. Reads copy routes out of the store under its mutex and build
 * the camera records afterwards, for the minute of the request. The demonstration route lives
 * outside the store and is the same for every device.
 */
#include "tools/sample-server/RouteHandlers.h"

#include "tools/sample-server/CameraRecords.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/DrawnPicture.h"
#include "tools/sample-server/SampleServer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sampleserver {

namespace {

using platform::Json;

constexpr const char* kDemoRouteID = "1";
constexpr const char* kDemoRouteName = "示范路线：火车站—中山路东段";

// The camera is borrowed from cityCameras(), not owned. stopsOf admits no null, so routeCameras
// dereferences it unchecked.
struct RouteStop {
    const CityCamera* camera = nullptr;
    std::string seq;  // as the device sent it
};

struct Route {
    std::string id;
    std::string name;
    std::vector<RouteStop> stops;
};

// From the station along 站前路 to 中山路, then east along 中山路.
Route makeDemoRoute() {
    Route demo{kDemoRouteID, kDemoRouteName, {}};
    std::vector<const CityCamera*> cameras = cityCameras().onRoad("站前路");
    std::ranges::reverse(cameras);
    // front() needs at least one camera on 站前路. After the reversal it is the route's first stop,
    // and only 中山路 cameras strictly east of it are added.
    const double stationLongitude = cameras.front()->point.longitude;
    for (const CityCamera* camera : cityCameras().onRoad("中山路")) {
        if (camera->point.longitude > stationLongitude) cameras.push_back(camera);
    }
    // Stops are numbered from the size before each push: "1", "2", "3".
    for (const CityCamera* camera : cameras)
        demo.stops.push_back({camera, std::to_string(demo.stops.size() + 1)});
    return demo;
}

// Built on the first call; C++ lets one thread initialise the static while others wait, and it is
// only read after that.
const Route& demoRoute() {
    static const Route demo = makeDemoRoute();
    return demo;
}

// Routes per device id, in the order they were added; ids are unique across devices.
class RouteStore {
public:
    // Returns a copy, so the caller can walk the list after the lock is gone while other requests
    // change the store.
    std::vector<Route> routes(const std::string& device) {
        std::lock_guard lock(mutex_);
        return routes_[device];
    }
    std::optional<Route> route(const std::string& device, const std::string& id) {
        std::lock_guard lock(mutex_);
        Route* found = find(device, id);
        return found ? std::optional(*found) : std::nullopt;
    }
    std::string add(const std::string& device, Route route) {
        std::lock_guard lock(mutex_);
        // Overwrites whatever id the request carried. The counter only grows, so a deleted id is
        // not given out again: after adding "2" and "3" and deleting "3", the next is "4".
        route.id = std::to_string(nextID_++);
        routes_[device].push_back(route);
        return route.id;
    }
    bool replace(const std::string& device, Route route) {
        std::lock_guard lock(mutex_);
        Route* found = find(device, route.id);
        // Assigning in place keeps the route's position in the device's list.
        if (found) *found = std::move(route);
        return found;
    }
    bool remove(const std::string& device, const std::string& id) {
        std::lock_guard lock(mutex_);
        return std::erase_if(routes_[device], [&](const Route& route) { return route.id == id; }) > 0;
    }

private:
    // The caller must hold mutex_, and must not keep the pointer past the lock: adding or erasing
    // a route can move the list's elements. An unknown device gets an empty list here, and nullptr
    // comes back.
    Route* find(const std::string& device, const std::string& id) {
        std::vector<Route>& list = routes_[device];
        const auto found = std::ranges::find(list, id, &Route::id);
        return found == list.end() ? nullptr : &*found;
    }

    std::mutex mutex_;
    std::map<std::string, std::vector<Route>> routes_;
    int nextID_ = 2;  // "1" is the demonstration route
};

// A value the device sent as text or as a number, as text.
std::optional<std::string> textOf(const Json& value) {
    if (const std::string* text = value.asString()) return *text;
    if (const auto number = value.asInteger()) return std::to_string(*number);
    return std::nullopt;
}

// "routedata": a JSON list of {"poiid", "seq"}, every camera one of the city's. A stop without a
// "seq" takes its place in the list.
std::optional<std::vector<RouteStop>> stopsOf(const std::string& routeData) {
    const std::optional<Json> list = Json::parse(routeData);
    if (!list || !list->isArray()) return std::nullopt;
    std::vector<RouteStop> stops;
    for (const Json& item : list->items()) {
        const auto id = textOf(item["poiid"]);
        const CityCamera* camera = id ? cityCameras().camera(*id) : nullptr;
        // One unknown camera refuses the whole list, so no route is stored with a gap. An empty
        // JSON list passes and gives a route without stops.
        if (!camera) return std::nullopt;
        stops.push_back({camera, textOf(item["seq"]).value_or(std::to_string(stops.size() + 1))});
    }
    return stops;
}

// Reads the leading digits only: "12a" counts as 12. from_chars leaves the number untouched on
// failure, so text without a leading number, or one too large for int, counts as 0 and sorts
// before the positive ones.
int seqNumber(const RouteStop& stop) {
    int number = 0;
    std::from_chars(stop.seq.data(), stop.seq.data() + stop.seq.size(), number);
    return number;
}

// The route's cameras by their place in the route, each record with its "seq"; the demonstration
// route's also carry its name.
Json routeCameras(const Request& request, const Route& route, bool withRouteName) {
    std::vector<RouteStop> stops = route.stops;
    // Sorting by number puts "2" before "10", which text order would not. Stops with equal numbers
    // keep the order they were sent in.
    std::ranges::stable_sort(stops, {}, seqNumber);
    // Taken once, so all records of one answer are for the same minute.
    const std::int64_t minute = currentMinute();
    Json list = Json::array();
    for (const RouteStop& stop : stops) {
        Json record = cameraRecord(addressOn(request, ""), *stop.camera, minute);
        record.set("seq", stop.seq);
        if (withRouteName) record.set("routename", route.name);
        list.push(std::move(record));
    }
    return list;
}

// Treats an empty field like an absent one, so callers have one case to refuse.
std::optional<std::string> nonEmpty(const Request& request, const char* name) {
    auto value = request.field(name);
    if (value && value->empty()) value.reset();
    return value;
}

// Runs `use` with the route that an add or a rewrite sends; a route without a name, or with cameras
// the city does not have, is refused.
template <class Use>
Answer withRouteFrom(const Request& request, Use use) {
    // The name is checked first, so a request wrong in both gets the message about the name.
    const auto name = nonEmpty(request, "routename");
    if (!name) return Answer::refused("路线名称不能为空");
    auto stops = stopsOf(request.field("routedata").value_or(""));
    if (!stops) return Answer::refused("路线数据有误");
    // The id matters only to rewrite, which finds the old route by it; add replaces it.
    return use(Route{request.field("routeid").value_or(""), *name, std::move(*stops)});
}

class RouteHandlers {
public:
    // A device that has not registered has no routes.
    Answer list(const Request& request) {
        Json list = Json::array();
        if (const auto device = request.field("totaldeviceid")) {
            for (const Route& route : store_.routes(*device))
                list.push(Json::object({{"routeid", route.id}, {"routename", route.name}}));
        }
        return Answer::ok(std::move(list));
    }

    Answer camerasOf(const Request& request) {
        const auto device = nonEmpty(request, "totaldeviceid");
        const auto id = request.field("routeid");
        // The demonstration route is not in the store, so asking for "1" here is refused.
        const auto route = device && id ? store_.route(*device, *id) : std::nullopt;
        if (!route) return Answer::refused(kNoSuchRoute);
        return Answer::ok(routeCameras(request, *route, false));
    }

    static Answer demo(const Request& request) {
        // A missing "routeid" compares unequal to any text, so it is refused too.
        if (request.field("routeid") != kDemoRouteID) return Answer::refused(kNoSuchRoute);
        return Answer::ok(routeCameras(request, demoRoute(), true));
    }

    Answer add(const Request& request) {
        const auto device = nonEmpty(request, "totaldeviceid");
        if (!device) return Answer::refused(kNoDevice);
        return withRouteFrom(request, [&](Route route) {
            return Answer::ok(Json::object({{"routeid", store_.add(*device, std::move(route))}}));
        });
    }

    Answer rewrite(const Request& request) {
        const auto device = nonEmpty(request, "totaldeviceid");
        if (!device) return Answer::refused(kNoDevice);
        // The new route replaces name and stops together; a rewrite cannot send only one of them.
        return withRouteFrom(request, [&](Route route) {
            if (!store_.replace(*device, std::move(route))) return Answer::refused(kNoSuchRoute);
            return Answer::ok(Json::object());
        });
    }

    Answer remove(const Request& request) {
        const auto device = nonEmpty(request, "totaldeviceid");
        if (!device) return Answer::refused(kNoDevice);
        if (!store_.remove(*device, request.field("routeid").value_or("")))
            return Answer::refused(kNoSuchRoute);
        return Answer::ok(Json::object());
    }

private:
    static constexpr const char* kNoDevice = "缺少设备编号";
    static constexpr const char* kNoSuchRoute = "路线不存在";

    RouteStore store_;
};

using RouteHandler = Answer (RouteHandlers::*)(const Request&);

// Each action is paired with a member function, called on the one RouteHandlers object that all
// the entries share.
constexpr std::pair<const char*, RouteHandler> kHandlers[] = {
    {"userroute/fetchRouteNames", &RouteHandlers::list},
    {"userroute/fetchRouteImageByRouteID", &RouteHandlers::camerasOf},
    {"userroute/addUserRoute", &RouteHandlers::add},
    {"userroute/editUserRoute", &RouteHandlers::rewrite},
    {"userroute/deleteUserRouteByRouteID", &RouteHandlers::remove},
};

}  // namespace

void registerRouteHandlers(SampleServer& server) {
    // Every registered handler holds a share of this object, so the store lives as long as any of
    // them. Another call makes a new, empty store whose ids start again at "2".
    const auto handlers = std::make_shared<RouteHandlers>();
    for (const auto& entry : kHandlers) {
        server.handle(entry.first, [handlers, handler = entry.second](const Request& request) {
            return ((*handlers).*handler)(request);
        });
    }
    // Registered apart from the table because demo is static and needs no store.
    server.handle("userroute/fetchDemoRouteImageByRouteID", RouteHandlers::demo);
}

}  // namespace sampleserver
