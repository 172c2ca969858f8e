#pragma once
#include "platform/core/Coordinate.h"
#include "platform/ui/view/Geometry.h"

namespace platform {

// One tile of a Web-Mercator tile pyramid: zoom z has 2^z by 2^z tiles, x growing east from 180° W and
// y growing south from about 85° N.
struct TileKey {
    int zoom = 0;
    int x = 0;
    int y = 0;
    bool operator==(const TileKey&) const = default;
    auto operator<=>(const TileKey&) const = default;

    // The tile of the next zoom out holding this one; itself at zoom 0.
    TileKey parent() const;
    bool isValid() const;  // zoom 0 ... kMaxZoom and x, y on the pyramid
};

// The spherical Web-Mercator projection the tile servers draw in. "World points" measure the whole
// world as kTileSize points square at zoom 0, x east and y south, so a point at zoom z lies at the world
// point times 2^z; latitudes beyond kMaxLatitude are held at it.
class MercatorProjection {
public:
    static constexpr double kTileSize = 256;                  // points of one tile at its own zoom
    static constexpr double kMaxLatitude = 85.0511287798066;  // where the square world ends
    static constexpr int kMaxZoom = 24;

    static Point worldPoint(Coordinate2D coordinate);
    static Coordinate2D coordinate(Point worldPoint);

    // The tile holding the coordinate at a zoom, and the point inside that tile (0 ... kTileSize).
    static TileKey tileAt(Coordinate2D coordinate, int zoom);
    static Point pointInTile(Coordinate2D coordinate, const TileKey& tile);
    // The coordinate at a point inside a tile.
    static Coordinate2D coordinateInTile(const TileKey& tile, Point point);
    // Where the tile lies in world points.
    static Rect worldRect(const TileKey& tile);

    // Metres on the ground per world point at a latitude (at zoom 0; halve it for each zoom in).
    static double metresPerWorldPoint(double latitude);
};

}  // namespace platform
