/*
 * Finds cameras, diagrams and messages by a spoken road name, and offers one video page per road.
 * Both searches check the keyword the same way and walk the city map's roads in order, answering
 * one group per road found. The video list and the page registration both build their entries with
 * roadVideos(), so a listed address leads to a registered page as long as the map's roads stay as
 * they were at registration.
 */
#include "tools/sample-server/VoiceVideoHandlers.h"

#include "platform/core/NumberFormat.h"
#include "tools/sample-server/CameraPictures.h"
#include "tools/sample-server/CameraRecords.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityDiagrams.h"
#include "tools/sample-server/CityMessages.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/DrawnPicture.h"
#include "tools/sample-server/SampleServer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sampleserver {

namespace {

using platform::Json;

constexpr std::string_view kRoadSuffix = "路";

// The road's name as people say it short: "人民路" -> "人民"; "解放大道" stays whole.
std::string_view stemOf(std::string_view name) {
    // Sizes here are bytes, so the whole suffix character goes, not one byte of it. The result is
    // a view into the caller's text and must not outlive it.
    if (name.ends_with(kRoadSuffix)) name.remove_suffix(kRoadSuffix.size());
    return name;
}

// "人民" and "人民路堵不堵" both find 人民路.
bool names(std::string_view keyword, const CityRoad& road) {
    // The first test takes a keyword that is part of the name, the second a sentence that holds
    // the stem. An empty keyword would match every road, which is why keywordOf turns it into
    // none.
    return road.name.find(keyword) != std::string::npos ||
           keyword.find(stemOf(road.name)) != std::string::npos;
}

// The diagrams the road is drawn on.
Json mapIdsOf(const CityRoad& road) {
    Json ids = Json::array();
    for (const CityDiagram& diagram : cityDiagrams()) {
        // Roads are compared by address, so a link has to point at the very object in the city
        // map; a copy with the same name would not count. A diagram is listed once however many of
        // its links lie on the road.
        if (std::ranges::any_of(diagram.links, [&](const DiagramLink& link) { return link.road == &road; }))
            ids.push(diagram.id);
    }
    return ids;
}

// The broadcasts, events and works about the road: those filed under it and those that name it, so a
// message about a crossing belongs to both roads.
Json messagesAbout(const CityRoad& road) {
    Json list = Json::array();
    const CityMessages& messages = cityMessages();
    // The answer keeps this order: broadcasts, then sudden events, then planned works. A message
    // that is both filed under the road and names it is still pushed once.
    for (const auto* kind : {&messages.broadcasts, &messages.suddenEvents, &messages.plannedWorks}) {
        for (const CityMessage& message : *kind) {
            // The body is optional, so it is tested before it is searched; a message without one
            // can only match by its roadName.
            const bool namesRoad = message.body && message.body->find(road.name) != std::string::npos;
            if (message.roadName == road.name || namesRoad)
                list.push(
                    Json::object({{"messageid", message.id}, {"messagebody", textOrNull(message.body)}}));
        }
    }
    return list;
}

std::optional<std::string> keywordOf(const Request& request) {
    // A missing keyword and an empty one come out alike, so callers need a single check.
    auto keyword = request.field("keyword");
    if (keyword && keyword->empty()) keyword.reset();
    return keyword;
}

Answer withoutKeyword() {
    return Answer::refused("请说出要查询的道路");
}

// One group per road: every camera of a road the keyword names, else the cameras whose own names
// hold the keyword.
Answer camerasByKeyword(const Request& request) {
    const auto keyword = keywordOf(request);
    if (!keyword) return withoutKeyword();
    // Read once, so the records of all groups belong to the same minute even if the clock turns
    // during the loop.
    const std::int64_t minute = currentMinute();
    Json groups = Json::array();
    for (const CityRoad& road : cityMap().roads) {
        std::vector<const CityCamera*> cameras = cityCameras().onRoad(road.name);
        // Only this local list of pointers is thinned out. The keyword must lie inside the
        // camera's name here; a longer sentence that contains a camera's name does not find it.
        if (!names(*keyword, road))
            std::erase_if(cameras, [&](const CityCamera* camera) {
                return camera->name.find(*keyword) == std::string::npos;
            });
        // A road left without cameras gets no group, so a keyword that finds nothing is answered
        // with ok and an empty array.
        if (!cameras.empty())
            groups.push(Json::object({{"roadname", road.name},
                                      {"cameras", cameraRecords(addressOn(request, ""), cameras, minute)}}));
    }
    return Answer::ok(std::move(groups));
}

Answer informationByKeyword(const Request& request) {
    const auto keyword = keywordOf(request);
    if (!keyword) return withoutKeyword();
    Json groups = Json::array();
    for (const CityRoad& road : cityMap().roads) {
        // Camera names play no part in this search. A road that matches is listed even when its
        // diagrams and messages are both empty.
        if (names(*keyword, road))
            groups.push(Json::object(
                {{"roadname", road.name}, {"mapids", mapIdsOf(road)}, {"events", messagesAbout(road)}}));
    }
    return Answer::ok(std::move(groups));
}

// A video of each road, filmed from the middle of it.
struct RoadVideo {
    std::string id;
    const CityRoad* road;
};

std::vector<RoadVideo> roadVideos() {
    std::vector<RoadVideo> videos;
    // The number is taken from the size before the push, so the first road gets 7001 and the third
    // 7003. Ids follow the order of the map's roads, and reordering those gives the videos other
    // ids.
    for (const CityRoad& road : cityMap().roads)
        videos.push_back({std::to_string(7001 + videos.size()), &road});
    return videos;
}

std::string videoPath(const RoadVideo& video) {
    return "/videos/" + video.id + ".html";
}

Answer videos(const Request& request) {
    Json list = Json::array();
    for (const RoadVideo& video : roadVideos()) {
        const GeoPoint middle = video.road->pointAt(0.5);
        list.push(Json::object({{"id", video.id},
                                {"name", video.road->name + "实时路况"},
                                {"x", platform::formatFixed6(middle.longitude)},
                                {"y", platform::formatFixed6(middle.latitude)},
                                {"video", addressOn(request, "") + videoPath(video)}}));
    }
    return Answer::ok(std::move(list));
}

// The page plays the newest picture of the camera nearest the middle of the road, a minute at a time.
Answer videoPage(const Request& request, const RoadVideo& video) {
    const GeoPoint middle = video.road->pointAt(0.5);
    const std::vector<const CityCamera*> cameras = cityCameras().onRoad(video.road->name);
    // The road must have at least one camera, as the smallest element of an empty list cannot be
    // read. Of two cameras equally near, the first in the list wins.
    const CityCamera* nearest = *std::ranges::min_element(
        cameras, {}, [&](const CityCamera* camera) { return distanceInMetres(middle, camera->point); });
    const std::string title = video.road->name + "实时路况";
    // The refresh after 60 seconds requests the page again, which works out currentMinute() and
    // the picture's address anew.
    return Answer::raw(
        200, "text/html; charset=utf-8",
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta http-equiv=\"refresh\" content=\"60\">"
        "<title>" +
            title + "</title></head><body><h1>" + title + "</h1><img src=\"" +
            snapshotUrl(addressOn(request, ""), *nearest, Shot::Newest, currentMinute()) +
            "\" width=\"100%\"></body></html>");
}

using VoiceVideoHandler = Answer (*)(const Request&);

constexpr std::pair<const char*, VoiceVideoHandler> kHandlers[] = {
    {"poi/fetchCameraByVioceKeyword", camerasByKeyword},
    {"poi/fetchInfoByVioceKeyword", informationByKeyword},
    {"poi/fetchVideo", videos},
};

}  // namespace

void registerVoiceVideoHandlers(SampleServer& server) {
    for (const auto& [path, handler] : kHandlers) server.handle(path, handler);
    for (const RoadVideo& video : roadVideos()) {
        // The video is captured by value because the list is a temporary that ends with the loop.
        // Its road pointer leads into the city map, which has to outlive the handlers.
        server.handle(videoPath(video),
                      [video](const Request& request) { return videoPage(request, video); });
    }
}

}  // namespace sampleserver
