/*
 * Answers the requests of the start screen, mostly with fixed texts built around the city's name.
 * The two that take a position, weather and traffic text, parse it strictly, turn it into
 * kilometres from the city's centre and compare that with a radius of their own. The traffic text
 * goes on to rank the city's roads by distance and describes the nearest two. Picture and download
 * addresses are built from the request's host, and the paths behind them are registered here too.
 */
#include "tools/sample-server/HomePageHandlers.h"

#include "tools/sample-server/CityMap.h"
#include "tools/sample-server/CityMessages.h"
#include "tools/sample-server/DrawnPicture.h"
#include "tools/sample-server/PictureCanvas.h"
#include "tools/sample-server/SampleServer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace sampleserver {

namespace {

using platform::Json;

constexpr const char* kLaunchPicture = "/pictures/launch-screen.jpg";
constexpr const char* kDownloadPage = "/download/TrafficInfo.html";
constexpr const char* kTrafficTextKey = "e20f5a9b83c6d41f";
constexpr double kWeatherRadiusKm = 60;      // the city's forecast covers its whole area
constexpr double kTrafficTextRadiusKm = 20;  // beyond the ring roads the service knows no roads

// A degree of longitude shrinks with the cosine of the latitude: 96.3 / 111 is about 0.87, which
// fits a city near 30 degrees north. A centre at another latitude needs another value.
constexpr double kKilometresPerDegreeLatitude = 111.0;
constexpr double kKilometresPerDegreeLongitude = 96.3;

struct Kilometres {
    double north = 0;
    double east = 0;
};

// Treats the ground as flat, which is close enough over a few dozen kilometres. A point half a
// degree north of the centre comes out at 55.5 km, inside the weather radius; a full degree gives
// 111 km, outside it.
Kilometres fromCentre(GeoPoint point) {
    const GeoPoint centre = cityMap().centre;
    return {(point.latitude - centre.latitude) * kKilometresPerDegreeLatitude,
            (point.longitude - centre.longitude) * kKilometresPerDegreeLongitude};
}

double distanceFromCentre(GeoPoint point) {
    const Kilometres offset = fromCentre(point);
    return std::hypot(offset.north, offset.east);
}

// Distance to the road as a straight segment between its ends, not as an endless line. `t` is the
// share of the way along it where the nearest point lies. For a road from (0, 0) to 4 km east and
// a point 3 km north and 6 km east, t is 24 / 16 = 1.5, clamped to 1, so the distance is measured
// from the road's end: hypot(3, 2), about 3.6 km.
double kilometresToRoad(GeoPoint point, const CityRoad& road) {
    const Kilometres p = fromCentre(point), a = fromCentre(road.from), b = fromCentre(road.to);
    const double alongNorth = b.north - a.north, alongEast = b.east - a.east;
    const double length2 = alongNorth * alongNorth + alongEast * alongEast;
    // A road whose two ends coincide would divide by zero; it counts as a single point.
    const double t =
        length2 > 0 ? std::clamp(((p.north - a.north) * alongNorth + (p.east - a.east) * alongEast) / length2,
                                 0.0, 1.0)
                    : 0.0;
    return std::hypot(p.north - (a.north + t * alongNorth), p.east - (a.east + t * alongEast));
}

std::optional<double> degreesOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a number: an empty text, a leading space or plus sign, or trailing
    // letters give nothing. from_chars does accept "nan" and "inf", hence the check for a finite
    // value.
    if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The address has no meaning beyond the trailing line break the server's template leaves behind.
Answer launchScreen(const Request& request) {
    return Answer::ok(addressOn(request, kLaunchPicture) + "\r\n");
}

// The city's one forecast; a place far outside the city has none, and "weatherinfo" comes empty.
Answer weather(const Request& request) {
    const auto latitude = degreesOf(request.field("latitude"));
    const auto longitude = degreesOf(request.field("longitude"));
    if (!latitude || !longitude) return Answer::refused("缺少经纬度");
    // With no forecast "weatherinfo" is an empty text instead of an object, so a client has to
    // cope with both kinds.
    if (distanceFromCentre({*latitude, *longitude}) > kWeatherRadiusKm)
        return Answer::ok(Json::object({{"weatherinfo", ""}}));
    return Answer::ok(Json::object({{"weatherinfo", Json::object({{"city", cityMap().cityName},
                                                                  {"cityid", "101330512"},
                                                                  {"temp1", "6℃"},
                                                                  {"temp2", "14℃"},
                                                                  {"weather", "多云转小雨"},
                                                                  {"img1", "d1.gif"},
                                                                  {"img2", "n7.gif"},
                                                                  {"ptime", "08:00"}})}}));
}

Answer appVersion(const Request& request) {
    return Answer::ok(
        Json::object({{"appversion", "2.1.0\r\n "},
                      {"downloadlink", addressOn(request, kDownloadPage)},
                      {"updesc", "1. 新增路况简图收藏\n2. 事件列表支持语音播报\n3. 修复已知问题"}}));
}

// Any state other than the two named here gets the wording for congestion.
std::string stateWords(const std::string& state) {
    if (state == "畅通") return "通行顺畅";
    if (state == "缓慢") return "车多缓行";
    return "拥堵严重，建议绕行";
}

// The two roads nearest to the position and how they flow.
std::string trafficAround(GeoPoint point) {
    std::vector<const CityRoad*> roads;
    for (const CityRoad& road : cityMap().roads) roads.push_back(&road);
    // Sorts pointers, so the roads themselves are neither copied nor reordered. The distance is
    // worked out again at each comparison, which suits a short list.
    std::ranges::sort(roads, {}, [&](const CityRoad* road) { return kilometresToRoad(point, *road); });
    std::string text = "您附近：";
    // Relies on the map having at least two roads. The nearer one comes first.
    for (size_t index = 0; index < 2; ++index)
        text += roads[index]->name + stateWords(roadTrafficState(*roads[index])) + (index == 0 ? "；" : "。");
    return text;
}

Json trafficTextResponse(const char* status, Json info = Json()) {
    Json response = Json::object({{"Status", status}});
    response.set("Traffic_Info", std::move(info));
    return Json::object({{"TTResponse", std::move(response)}});
}

// The outside service answers in its own format: a wrong key or a position it cannot read is its
// own error status; outside the city it has no text to give.
Answer trafficText(const Request& request) {
    // A missing key compares unequal as well, so it gets the same 403 status as a wrong one.
    if (request.field("Key") != kTrafficTextKey) return Answer::withEnvelope(trafficTextResponse("403"));
    const std::string location = request.field("GLoc").value_or("");
    // Latitude comes before the comma, longitude after it. Without a comma the longitude is empty,
    // and with a second one its text is no longer a plain number, so both end in status 400.
    const size_t comma = location.find(',');
    const auto latitude = degreesOf(location.substr(0, comma));
    const auto longitude = comma == std::string::npos ? std::nullopt : degreesOf(location.substr(comma + 1));
    if (!latitude || !longitude) return Answer::withEnvelope(trafficTextResponse("400"));
    const GeoPoint point{*latitude, *longitude};
    if (distanceFromCentre(point) > kTrafficTextRadiusKm)
        return Answer::withEnvelope(trafficTextResponse("200", Json::object({{"Availability", "0"}})));
    return Answer::withEnvelope(
        trafficTextResponse("200", Json::object({{"Availability", "1"}, {"text", trafficAround(point)}})));
}

platform::Bytes drawLaunchPicture() {
    PictureCanvas canvas(640, 1136, {0.08, 0.2, 0.42});
    // Six pale bands that fan out: the first climbs from 700 at the left to 560 at the right, the
    // last drops from 1050 to 1110. Opacity grows from 0.08 to 0.18 on the way down.
    for (int index = 0; index < 6; ++index)
        canvas.line(0, 700 + index * 70, 640, 560 + index * 110, 10, {1, 1, 1, 0.08 + index * 0.02});
    canvas.fillCircle(320, 380, 120, {1, 0.78, 0.2});
    canvas.text(160, 560, "畅行" + cityMap().cityName, 64, {1, 1, 1}, true);
    canvas.text(176, 660, cityMap().cityName + "公安局交通警察支队", 24, {1, 1, 1, 0.85});
    return canvas.jpeg(0.85);
}

std::string downloadPage() {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>下载新版本</title></head><body><h1>" +
           cityMap().cityName + "交警 2.1.0</h1><p>请在应用商店更新到最新版本。</p></body></html>";
}

}  // namespace

void registerHomePageHandlers(SampleServer& server) {
    server.handle("launchscreen/launchscreenios", launchScreen);
    server.handle("weather/fetchWeatherInfo", weather);
    server.handle("fetchAppVersion/fetchiPhoneAppVersion", appVersion);
    server.handle("/GetTrafficText/getTrafficText", trafficText);
    // The same constant builds the link in appVersion, so link and page cannot drift apart.
    server.handle(kDownloadPage, [](const Request&) {
        return Answer::raw(200, "text/html; charset=utf-8", downloadPage());
    });
    serveDrawnPicture(server, kLaunchPicture, drawLaunchPicture);
}

}  // namespace sampleserver
