#pragma once
#include "tools/sample-server/CityTraffic.h"

#include <cstdint>
#include <functional>
#include <string>

namespace sampleserver {

class SampleServer;

// The city's map tiles as any tile server gives them: GET "/maptiles/{z}/{x}/{y}.png" (and "@2x.png" for
// 512 pixels) for the base map, "/traffictiles/..." the same way for the live traffic layer, which
// changes by the minute ("?minute=N" asks for a given minute since the epoch). Zooms outside 10 to 18 and
// paths that name no tile are not found. `trafficMinute` tells the minute the traffic layer shows when none
// is asked for: the real clock's, or a test's own clock.
void registerMapTileHandlers(SampleServer& server,
                             std::function<std::int64_t()> trafficMinute = currentMinute);

// The URL templates of the two layers on this server, "{r}" standing for "@2x" or nothing.
std::string mapTileTemplate(const SampleServer& server);
std::string trafficTileTemplate(const SampleServer& server);

}  // namespace sampleserver
