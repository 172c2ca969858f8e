// Opens a bare map view over the whole screen: the configured tiles with the traffic layer, the user's
// position, and a marker where the screen was tapped last. It takes the app's host options.
//   map-viewer                  in a desktop window: drag to pan, Ctrl-drag to pinch, double-click to zoom,
//                               at the scale that fits the display unless `--scale N` forces one
//   map-viewer --script FILE    headless, playing a host script (tap, drag, pinch, wait, shot ...)
// The tile servers come from TRAFFIC_MAP_TILES, TRAFFIC_MAP_TRAFFIC_TILES and TRAFFIC_MAP_ZOOMS.
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/FixedLocationProvider.h"
#include "platform/services/map/MapView.h"
#include "platform/services/map/MapViewDelegate.h"
#include "platform/services/map/PointAnnotation.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/application/HostOptions.h"
#include "platform/ui/application/HostScript.h"
#include "platform/ui/application/SdlHost.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace platform;

constexpr double kStartZoom = 14;

// A tap on the bare map drops a marker titled with the coordinate; a tap on the marker shows it.
class TapMarker : public MapViewDelegate {
public:
    void onClickedMapBlank(MapView& map, Coordinate2D coordinate) override {
        if (marker_) map.removeAnnotation(marker_);
        char title[64];
        std::snprintf(title, sizeof title, "%.5f, %.5f", coordinate.latitude, coordinate.longitude);
        marker_ = std::make_shared<PointAnnotation>(coordinate, title, "轻点的位置");
        map.addAnnotation(marker_);
    }

private:
    std::shared_ptr<Annotation> marker_;
};

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s %s\n", program, HostOptions::kUsage);
    return 2;
}

std::optional<HostOptions> parseOptions(int argc, char** argv) {
    HostOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (options.take(argv[i], argv[i + 1]) != HostOptions::Taken::Taken) return std::nullopt;
    }
    if (argc % 2 == 0 || !options.applyScreenHeight()) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parseOptions(argc, argv);
    if (!options) return usage(argv[0]);
    LocationProvider::setShared(FixedLocationProvider::fromEnvironment());

    auto window = std::make_shared<Window>(Screen::mainBounds());
    auto map = std::make_shared<MapView>(window->bounds());
    TapMarker tapMarker;
    map->setDelegate(&tapMarker);
    map->setZoomLevel(kStartZoom);
    map->setTrafficEnabled(true);
    map->setShowsUserLocation(true);
    window->addSubview(map);

    if (const char* script = options->scriptPath) {
        HeadlessHost host(window);
        host.setWorkUnderWay([] { return HttpTransport::shared().transfersUnfinished() > 0; });
        if (const auto failure = HostScript::runFile(script, host)) {
            std::fprintf(stderr, "%s: %s\n", script, failure->describe().c_str());
            return 1;
        }
        return 0;
    }
    if (!SdlHost::hasDisplay()) {
        std::fprintf(stderr,
                     "map-viewer: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so no "
                     "window can show the map; --script FILE plays a host script without one\n");
        return 1;
    }
    auto desktop = SdlHost::open(window, "地图", options->scale);
    if (!desktop) {
        std::fprintf(stderr, "map-viewer: no window can be opened here\n");
        return 1;
    }
    desktop->run();
    return 0;
}
