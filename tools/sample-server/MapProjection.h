#pragma once
#include "tools/sample-server/CityMap.h"

namespace sampleserver {

// Where a place of the city lies on the map tiles the server draws. The tiles are in the map's own
// coordinate system (GCJ-02, the WGS-84 position moved by the published offset formula) and in the
// Web-Mercator pyramid of 256-pixel tiles. The server works both out for itself rather than borrowing
// the app's map code, so the app's tests against these tiles catch a mistake on either side.

struct TilePixel {
    double x = 0, y = 0;
};

// The WGS-84 point in the map's system.
GeoPoint mapSystemOf(GeoPoint wgs84);
// The map-system point in pixels of the whole pyramid level: tile (x, y) spans 256 x to 256 (x + 1).
TilePixel levelPixelOf(GeoPoint mapSystem, int zoom);
// Both at once, for a WGS-84 point of the city.
TilePixel levelPixelOfCityPoint(GeoPoint wgs84, int zoom);
// Ground metres one level pixel covers near the city.
double metresPerLevelPixel(int zoom);

}  // namespace sampleserver
