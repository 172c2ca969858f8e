/*
 * Answers the camera queries: a handler looks cameras up in the one shared cityCameras() and wraps
 * names or records in an OK answer. A missing field is refused, while a name or id that matches
 * nothing gives an OK answer with an empty list. Answers with camera pictures read the current
 * minute once and stamp the addresses from it, so pictures listed together belong together.
 * Registration ties the handlers to their paths and adds the routes that draw the pictures.
 */
#include "tools/sample-server/CameraHandlers.h"

#include "tools/sample-server/CameraPictures.h"
#include "tools/sample-server/CameraRecords.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/DrawnPicture.h"
#include "tools/sample-server/SampleServer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

namespace sampleserver {

namespace {

using platform::Json;

Answer roads(const Request&) {
    Json list = Json::array();
    for (const CityRoad& road : cityMap().roads) {
        const size_t count = cityCameras().onRoad(road.name).size();
        // A road without cameras is left out, and the count goes out as text: three cameras give
        // "3".
        if (count > 0)
            list.push(Json::object({{"roadname", road.name}, {"cameranum", std::to_string(count)}}));
    }
    return Answer::ok(std::move(list));
}

Answer regions(const Request&) {
    Json list = Json::array();
    for (const std::string& district : cityMap().districts) {
        if (!cityCameras().inDistrict(district).empty()) list.push(Json::object({{"region", district}}));
    }
    return Answer::ok(std::move(list));
}

Answer camerasOfRoad(const Request& request) {
    const auto road = request.field("roadname");
    if (!road) return Answer::refused("缺少道路名称");
    return Answer::ok(cameraRecords(addressOn(request, ""), cityCameras().onRoad(*road), currentMinute()));
}

Answer camerasOfRegion(const Request& request) {
    const auto region = request.field("region");
    if (!region) return Answer::refused("缺少区域名称");
    return Answer::ok(
        cameraRecords(addressOn(request, ""), cityCameras().inDistrict(*region), currentMinute()));
}

// "A,B,C": the cameras of each road in turn.
Answer camerasOfRoads(const Request& request) {
    const auto names = request.field("roadnamelist");
    if (!names) return Answer::refused("缺少道路名称");
    std::vector<const CityCamera*> cameras;
    // For "A,B" the first pass takes "A" and removes two characters, the name and its comma; the
    // last finds no comma, takes "B" and removes one, as min keeps the removal within what is
    // left. The views point into names, which must outlive the loop. A road named twice has its
    // cameras listed twice.
    for (std::string_view rest = *names; !rest.empty();) {
        const std::string_view name = rest.substr(0, rest.find(','));
        rest.remove_prefix(std::min(name.size() + 1, rest.size()));
        std::ranges::copy(cityCameras().onRoad(name), std::back_inserter(cameras));
    }
    return Answer::ok(cameraRecords(addressOn(request, ""), cameras, currentMinute()));
}

// The newest picture and the two before it; an unknown camera has none.
Answer newestPictures(const Request& request) {
    const auto id = request.field("poiid");
    if (!id) return Answer::refused("缺少摄像机编号");
    Json list = Json::array();
    if (const CityCamera* camera = cityCameras().camera(*id)) {
        const std::int64_t minute = currentMinute();
        // One minute serves the record and the earlier shots: at minute 1000 the addresses are
        // stamped 1000, 999 and 998, even if the clock moves on between the calls.
        Json record = cameraRecord(addressOn(request, ""), *camera, minute);
        addEarlierShots(record, addressOn(request, ""), *camera, minute);
        list.push(std::move(record));
    }
    return Answer::ok(std::move(list));
}

Answer allCameras(const Request& request) {
    Json list = Json::array();
    // Read before the loop, so one answer can't mix two minutes.
    const std::int64_t minute = currentMinute();
    for (const CityCamera& camera : cityCameras().cameras)
        list.push(cameraRecord(addressOn(request, ""), camera, minute));
    return Answer::ok(std::move(list));
}

Answer allEnforcement(const Request& request) {
    Json list = Json::array();
    for (const EnforcementCamera& camera : cityCameras().enforcement)
        list.push(enforcementRecord(addressOn(request, ""), camera));
    return Answer::ok(std::move(list));
}

Answer allRamps(const Request&) {
    Json list = Json::array();
    for (const CityRamp& ramp : cityCameras().ramps) list.push(rampRecord(ramp));
    return Answer::ok(std::move(list));
}

using CameraHandler = Answer (*)(const Request&);

// A handler that needs nothing from the request still takes it, to fit this table's type.
constexpr std::pair<const char*, CameraHandler> kHandlers[] = {
    {"poi/fetchCameraRoads", roads},
    {"poi/fetchCameraByName", camerasOfRoad},
    {"poi/fetchCameraRegions", regions},
    {"poi/fetchCameraByRegion", camerasOfRegion},
    {"poi/fetchLatestURLByID", newestPictures},
    {"poi/fetchAllCamera", allCameras},
    {"poi/fetchDigitalPolice", allEnforcement},
    {"poi/fetchAllRamps", allRamps},
    {"poi/fetchCameraByNameList", camerasOfRoads},
};

}  // namespace

void registerCameraHandlers(SampleServer& server) {
    for (const auto& [path, handler] : kHandlers) server.handle(path, handler);
    serveCameraPictures(server);
}

}  // namespace sampleserver
