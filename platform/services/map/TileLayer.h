#pragma once
#include "platform/core/RunLoop.h"
#include "platform/services/map/MapCamera.h"
#include "platform/services/map/TileSource.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform {

class Image;

// One layer of tiles of a map view. It works out which tiles the camera shows, fetches the missing ones
// over the HTTP transport (nearest the middle first, a few at a time; a tile that left the screen before
// its turn is never asked for), keeps them in the tile cache, asks again later for one that failed or
// went stale, and draws what it has: a tile, else the nearest loaded parent scaled up, else the loaded
// children, over the loading grid. Main thread only.
class TileLayer : public std::enable_shared_from_this<TileLayer> {
public:
    static constexpr int kMaxRequestsInFlight = 4;
    static constexpr double kFirstRetryDelay = 2;  // seconds after a failure; doubling each time
    static constexpr double kLongestRetryDelay = 60;
    static constexpr int kParentLevels = 8;                   // how far up a stand-in may come from
    static constexpr long long kMaxTilePixels = 1024 * 1024;  // an answer claiming more is no tile

    // Runs when a tile arrived (given; the only change it makes on the screen is where that tile lies) or
    // a retry or refresh is due (none; nothing on the screen changed): the view plans again.
    using Changed = std::function<void(std::optional<TileKey> arrived)>;

    static std::shared_ptr<TileLayer> create(TileSource source, bool retina, Changed changed);
    ~TileLayer();
    TileLayer(const TileLayer&) = delete;
    TileLayer& operator=(const TileLayer&) = delete;

    const TileSource& source() const { return source_; }
    std::string urlFor(const TileKey& tile) const { return source_.urlFor(tile, retina_); }

    // The zoom of the tiles drawn for a camera zoom: the nearest the server has.
    int tileZoom(double zoom) const;
    // The tiles the camera shows, the one under the middle first.
    std::vector<TileKey> visibleTiles(const MapCamera& camera) const;

    // Plans the loading for what the camera shows; the waiting queue becomes exactly what is still missing.
    void update(const MapCamera& camera);
    // Asks for nothing more until the next update: the queue and the timers go; answers already on their way
    // still land in the cache.
    void suspend();

    // The layer in the view's bounds coordinates; `placeholders` draws the loading grid where nothing stands
    // in.
    void draw(cairo_t* context, const MapCamera& camera, bool placeholders) const;

    int requestsInFlight() const { return int(inFlight_.size()); }
    size_t queuedCount() const { return queue_.size(); }
    // Every tile the camera shows is in memory and fresh.
    bool hasAllTiles(const MapCamera& camera) const;

private:
    struct Failure {
        double retryAt = 0;
        double delay = 0;
    };

    // What came of asking for a tile.
    enum class Landing { Failed, NewImage, SameBytes };

    TileLayer(TileSource source, bool retina, Changed changed);
    bool isFresh(double loadedAt, double now) const;
    void readFromDisk(const TileKey& tile);
    void fetch(const TileKey& tile);
    void sendQueued();
    void landed(const TileKey& tile, Landing landing, bool fromDisk);
    void wakeAt(double time);

    std::shared_ptr<const Image> stored(const TileKey& tile) const;
    bool drawFromParent(cairo_t* context, const TileKey& tile, const Rect& rect) const;
    void drawChildren(cairo_t* context, const TileKey& tile, const Rect& rect) const;

    TileSource source_;
    bool retina_;
    Changed changed_;
    std::deque<TileKey> queue_;  // tiles waiting for a free request, nearest first
    std::set<std::string> inFlight_;
    std::set<std::string> readingDisk_;
    std::set<std::string> notOnDisk_;
    std::map<std::string, Failure> failures_;
    TimerId wakeTimer_ = 0;
    double wakeTime_ = 0;
};

}  // namespace platform
