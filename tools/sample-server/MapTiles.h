#pragma once
#include "platform/core/Bytes.h"
#include "tools/sample-server/CityMap.h"

#include <cstdint>

namespace sampleserver {

// The sample city's map tiles: 256-pixel Web-Mercator tiles in the map's coordinate system
// (MapProjection), at scale 2 twice as many pixels of the same drawing. The base map shows land, parks,
// the river and the lake, the square at the centre and the roads by class with their names; the traffic
// layer is transparent but for the city's roads coloured by their live state in that minute, and leaves
// the base map's names uncovered.
struct MapTileKey {
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 18;

    int zoom = 0;
    int x = 0;
    int y = 0;
    int scale = 1;  // 1 or 2

    bool isServed() const;  // within the zooms drawn and on the pyramid
};

// How wide a road of the class is drawn at the zoom, in pixels of the level.
double mapRoadWidth(RoadClass roadClass, int zoom);

platform::Bytes baseMapTile(const MapTileKey& key);                          // PNG
platform::Bytes trafficMapTile(const MapTileKey& key, std::int64_t minute);  // PNG with transparency

}  // namespace sampleserver
