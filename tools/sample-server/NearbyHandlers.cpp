/*
 * Answers the requests for what lies around a position: cameras, roads with cameras, traffic
 * events and enforcement cameras. A handler first has aroundOf read the position, range and page
 * from the request, and refuses the request when that fails. It then lets nearest filter, sort and
 * cut the stored items, and turns what is left into JSON records. The handlers differ in which
 * fields they require, in how distance is measured and in whether the page size comes from the
 * request or is fixed. A table of paths and functions ties them to the server.
 */
#include "tools/sample-server/NearbyHandlers.h"

#include "tools/sample-server/CameraRecords.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityMessages.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/DrawnPicture.h"
#include "tools/sample-server/SampleServer.h"

#include "platform/core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace sampleserver {

namespace {

using platform::Json;

constexpr size_t kTwelve = 12;
constexpr size_t kTen = 10;

// Accepts a field only if the whole text is a number of the type. With long long, "500" gives 500,
// while "500m", "500.5", "+500", an empty text and a value too large for the type all give
// nothing, just like a missing field.
template <class Number>
std::optional<Number> numberField(const Request& request, const char* name) {
    const auto text = request.field(name);
    if (!text) return std::nullopt;
    Number value{};
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// What a near-by request asks about: where, how far, and which page.
struct Around {
    GeoPoint position;
    // Without a range, infinity lets an item at any finite distance pass the test in nearest.
    double range = std::numeric_limits<double>::infinity();  // metres
    size_t pageIndex = 1;                                    // from 1
    // The largest size means no cut, so the defaults describe a single page with everything on it.
    size_t pageSize = std::numeric_limits<size_t>::max();
};

// Every near-by request has a position; a range and a page where `ranged` and `paged` say so.
std::optional<Around> aroundOf(const Request& request, bool ranged, bool paged) {
    // A field that is missing or malformed makes the whole request fail rather than fall back to a
    // default. The defaults of Around stay only where the caller didn't ask for the field.
    const auto latitude = numberField<double>(request, "lat");
    const auto longitude = numberField<double>(request, "lng");
    if (!latitude || !longitude) return std::nullopt;
    Around around;
    around.position = {*latitude, *longitude};
    if (ranged) {
        const auto range = numberField<long long>(request, "around");
        // Zero is allowed and keeps only items at the position itself.
        if (!range || *range < 0) return std::nullopt;
        around.range = double(*range);
    }
    if (paged) {
        const auto index = numberField<long long>(request, "pageindex");
        const auto size = numberField<long long>(request, "pagesize");
        // Both must be at least 1: nearest subtracts 1 from the index and divides by the size, so
        // a zero would wrap around or divide by zero.
        if (!index || !size || *index < 1 || *size < 1) return std::nullopt;
        around.pageIndex = size_t(*index);
        around.pageSize = size_t(*size);
    }
    return around;
}

// The items within range, nearest first, cut to the page asked for.
template <class T, class Distance>
std::vector<const T*> nearest(const std::vector<T>& items, const Around& around, Distance distanceTo) {
    // Holds pointers into the caller's vector, as does the result, so that vector must stay alive
    // and unchanged while the page is in use.
    std::vector<std::pair<double, const T*>> inRange;
    for (const T& item : items) {
        const double distance = distanceTo(item);
        if (distance <= around.range) inRange.emplace_back(distance, &item);
    }
    // A stable sort keeps items at equal distance in list order, so repeated requests for
    // successive pages of the same data neither repeat nor lose one.
    std::ranges::stable_sort(inRange, {}, &std::pair<double, const T*>::first);
    // Pages past the end are empty; the product is only formed where it stays within the list.
    const size_t skipped = around.pageIndex - 1;
    // With 25 items in range and 10 a page, 25 / 10 is 2: page 3 skips 2 pages and starts at item
    // 20, giving the last five, while page 4 would skip 3 and so starts at 25, which is empty.
    const size_t first =
        skipped > inRange.size() / around.pageSize ? inRange.size() : skipped * around.pageSize;
    std::vector<const T*> page;
    // Counts what is on the page instead of computing an end index, because first plus the largest
    // page size could overflow.
    for (size_t i = first; i < inRange.size() && page.size() < around.pageSize; ++i)
        page.push_back(inRange[i].second);
    return page;
}

// The returned function keeps its own copy of the position and works for any item with a point
// member.
auto distanceFrom(GeoPoint position) {
    return [position](const auto& item) { return distanceInMetres(position, item.point); };
}

Answer withoutPosition() {
    return Answer::refused("定位参数错误");
}

std::vector<const CityCamera*> nearestCameras(const Around& around) {
    return nearest(cityCameras().cameras, around, distanceFrom(around.position));
}

Answer pageOfCameras(const Request& request) {
    const auto around = aroundOf(request, true, true);
    if (!around) return withoutPosition();
    return Answer::ok(cameraRecords(addressOn(request, ""), nearestCameras(*around), currentMinute()));
}

Answer twelveCameras(const Request& request) {
    auto around = aroundOf(request, false, false);
    if (!around) return withoutPosition();
    // The page index stays at 1, so this gives the twelve nearest at whatever distance; an
    // "around" field in the request is ignored.
    around->pageSize = kTwelve;
    return Answer::ok(cameraRecords(addressOn(request, ""), nearestCameras(*around), currentMinute()));
}

Answer twelveCamerasWithThreeShots(const Request& request) {
    auto around = aroundOf(request, false, false);
    if (!around) return withoutPosition();
    around->pageSize = kTwelve;
    // Read once before the loop, so all the records and their earlier shots refer to the same
    // minute even if the clock moves on meanwhile.
    const std::int64_t minute = currentMinute();
    Json list = Json::array();
    for (const CityCamera* camera : nearestCameras(*around)) {
        Json record = cameraRecord(addressOn(request, ""), *camera, minute);
        addEarlierShots(record, addressOn(request, ""), *camera, minute);
        list.push(std::move(record));
    }
    return Answer::ok(std::move(list));
}

Answer roadsWithCameras(const Request& request) {
    const auto around = aroundOf(request, true, false);
    if (!around) return withoutPosition();
    Json list = Json::array();
    // A road isn't a single point, so its distance comes from distanceToRoad instead of
    // distanceFrom.
    const auto distanceToRoadFrom = [&](const CityRoad& road) {
        return distanceToRoad(around->position, road);
    };
    for (const CityRoad* road : nearest(cityMap().roads, *around, distanceToRoadFrom)) {
        // Looks up the cameras by road name alone, so the count covers the whole road, including
        // cameras outside the range. Roads without cameras are left out.
        const size_t cameras = cityCameras().onRoad(road->name).size();
        if (cameras > 0)
            list.push(Json::object({{"roadname", road->name}, {"cameranum", std::to_string(cameras)}}));
    }
    return Answer::ok(std::move(list));
}

// The city's sudden events and road works where they happen, with the server's type code of each.
struct NearbyEvent {
    // Points into the lists of cityMessages(), which must therefore stay in place.
    const CityMessage* message;
    const char* type;  // "1" sudden event, "2" road works
    GeoPoint point;
};

// Built on the first call and kept, so the pointers nearest returns into it stay valid. Sudden
// events come first, which also puts them ahead of road works at the same distance.
const std::vector<NearbyEvent>& nearbyEvents() {
    static const std::vector<NearbyEvent> events = [] {
        std::vector<NearbyEvent> events;
        for (const CityMessage& message : cityMessages().suddenEvents)
            events.push_back({&message, "1", message.place});
        for (const CityMessage& message : cityMessages().plannedWorks)
            events.push_back({&message, "2", message.place});
        return events;
    }();
    return events;
}

// A picture path becomes an address; an event without one sends what the lists send, "" or null.
Json pictureOf(const Request& request, const CityMessage& message) {
    if (!message.picture) return Json::null();
    return message.picture->empty() ? Json("") : Json(addressOn(request, *message.picture));
}

Answer tenEvents(const Request& request) {
    auto around = aroundOf(request, true, false);
    if (!around) return withoutPosition();
    // Events and road works compete for the same ten places, so one kind may fill them all.
    around->pageSize = kTen;
    Json list = Json::array();
    for (const NearbyEvent* event : nearest(nearbyEvents(), *around, distanceFrom(around->position))) {
        const CityMessage& message = *event->message;
        list.push(Json::object({{"messageid", message.id},
                                {"messagetype", event->type},
                                {"messagebody", textOrNull(message.body)},
                                {"remark", textOrNull(message.remark)},
                                {"occtime", message.time},
                                {"imagepath", pictureOf(request, message)},
                                {"longitude", platform::formatFixed6(message.place.longitude)},
                                {"latitude", platform::formatFixed6(message.place.latitude)}}));
    }
    return Answer::ok(std::move(list));
}

Answer pageOfEnforcement(const Request& request) {
    const auto around = aroundOf(request, true, true);
    if (!around) return withoutPosition();
    Json list = Json::array();
    for (const EnforcementCamera* camera :
         nearest(cityCameras().enforcement, *around, distanceFrom(around->position)))
        list.push(enforcementRecord(addressOn(request, ""), *camera));
    return Answer::ok(std::move(list));
}

using NearbyHandler = Answer (*)(const Request&);

// The entries are plain function pointers, so a handler listed here can't carry state of its own;
// it works from the request and the shared city data.
constexpr std::pair<const char*, NearbyHandler> kHandlers[] = {
    {"poi/fetchAroundCamera", pageOfCameras},
    {"poi/fetchAroundCameraTwelve", twelveCameras},
    {"poi/fetchAroundCameraTwelveNew", twelveCamerasWithThreeShots},
    {"poi/fetchAroundRoadWithTwelveCamera", roadsWithCameras},
    {"poi/fetchAroundTenMessage", tenEvents},
    {"poi/fetchAroundDigitalPolice", pageOfEnforcement},
};

}  // namespace

void registerNearbyHandlers(SampleServer& server) {
    for (const auto& [path, handler] : kHandlers) server.handle(path, handler);
}

}  // namespace sampleserver
