/*
 * Converts between latitude and longitude, world points and tiles. The work passes through
 * worldPoint and its inverse, coordinate: the tile methods scale world points by 2^zoom, and
 * coordinateInTile undoes that scaling before going back to degrees. Results depend on the
 * arguments alone, so calls may come in any order.
 */
#include "platform/services/map/MercatorProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double kEarthRadiusMetres = 6378137.0;  // the sphere the projection is drawn on

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

}  // namespace

TileKey TileKey::parent() const {
    if (zoom <= 0) return *this;
    return {zoom - 1, x >> 1, y >> 1};
}

bool TileKey::isValid() const {
    // The zoom is checked first so that the shift below stays in range. At zoom 3 the side is 8,
    // so x and y run from 0 to 7.
    if (zoom < 0 || zoom > MercatorProjection::kMaxZoom) return false;
    const int side = 1 << zoom;
    return x >= 0 && y >= 0 && x < side && y < side;
}

Point MercatorProjection::worldPoint(Coordinate2D coordinate) {
    // At the poles the logarithm below would run off to infinity, so the latitude is clamped
    // first. Longitude isn't wrapped: 0°, 0° gives (128, 128), and 180° gives x = 256.
    const double latitude = std::clamp(coordinate.latitude, -kMaxLatitude, kMaxLatitude);
    const double x = (coordinate.longitude + 180) / 360;
    const double y =
        0.5 - std::log(std::tan(std::numbers::pi / 4 + radians(latitude) / 2)) / (2 * std::numbers::pi);
    return {x * kTileSize, y * kTileSize};
}

Coordinate2D MercatorProjection::coordinate(Point worldPoint) {
    const double x = worldPoint.x / kTileSize;
    const double y = worldPoint.y / kTileSize;
    const double latitude =
        degrees(2 * std::atan(std::exp((0.5 - y) * 2 * std::numbers::pi)) - std::numbers::pi / 2);
    return {latitude, x * 360 - 180};
}

TileKey MercatorProjection::tileAt(Coordinate2D coordinate, int zoom) {
    const Point world = worldPoint(coordinate);
    const double scale = std::ldexp(1.0, zoom);
    const int last = (1 << zoom) - 1;
    // Longitude 180° at zoom 1 comes to 512 / 256 = 2, one past the last tile, and the clamp
    // brings it back to 1.
    return {zoom, std::clamp(int(std::floor(world.x * scale / kTileSize)), 0, last),
            std::clamp(int(std::floor(world.y * scale / kTileSize)), 0, last)};
}

Point MercatorProjection::pointInTile(Coordinate2D coordinate, const TileKey& tile) {
    const Point world = worldPoint(coordinate);
    const double scale = std::ldexp(1.0, tile.zoom);
    return {world.x * scale - tile.x * kTileSize, world.y * scale - tile.y * kTileSize};
}

Coordinate2D MercatorProjection::coordinateInTile(const TileKey& tile, Point point) {
    const double scale = std::ldexp(1.0, tile.zoom);
    return coordinate({(tile.x * kTileSize + point.x) / scale, (tile.y * kTileSize + point.y) / scale});
}

Rect MercatorProjection::worldRect(const TileKey& tile) {
    const double side = kTileSize / std::ldexp(1.0, tile.zoom);
    return Rect::make(tile.x * side, tile.y * side, side, side);
}

double MercatorProjection::metresPerWorldPoint(double latitude) {
    const double equator = 2 * std::numbers::pi * kEarthRadiusMetres / kTileSize;
    // About 156,543 metres at the equator; cos 60° halves that to about 78,272 at latitude 60°.
    return equator * std::cos(radians(std::clamp(latitude, -kMaxLatitude, kMaxLatitude)));
}

}  // namespace platform
