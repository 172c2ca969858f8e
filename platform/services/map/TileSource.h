#pragma once
#include "platform/services/map/MercatorProjection.h"

#include <string>

namespace platform {

// Where the tiles of one map layer come from: a URL template in which "{z}", "{x}" and "{y}" name the
// tile and "{r}" stands for "@2x" where the server has 512-pixel tiles for scale-2 screens (and for
// nothing at scale 1), with the zooms the server draws. Any standard tile server fits.
struct TileSource {
    std::string urlTemplate;
    int minimumZoom = 3;
    int maximumZoom = 18;
    // Seconds a tile stays fresh; 0 keeps it for good (and on disk). Live layers such as traffic age and
    // are fetched again while on screen, and never go to disk.
    double refreshInterval = 0;

    bool hasRetinaTiles() const;  // the template has "{r}"
    // The tile's address; the "@2x" form when asked for and the server has it.
    std::string urlFor(const TileKey& tile, bool retina) const;
    bool isLive() const { return refreshInterval > 0; }

    // The two sources the map draws, from the configuration: the environment's TRAFFIC_MAP_TILES and
    // TRAFFIC_MAP_TRAFFIC_TILES (templates) and TRAFFIC_MAP_ZOOMS ("10-18"); without them the
    // addresses lead nowhere and the map shows its loading grid.
    static TileSource base();
    static TileSource traffic();
    static void setBase(TileSource source);
    static void setTraffic(TileSource source);
};

}  // namespace platform
