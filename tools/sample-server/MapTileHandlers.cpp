/*
 * Answers tile requests for two layers: a path is parsed into a tile key, the key is checked
 * against the served range, and the PNG comes from a store or is drawn on a miss. One store serves
 * the whole process and is guarded by one mutex, which is not held while a tile is drawn. Base
 * tiles depend on the path alone, traffic tiles also on the minute.
 */
#include "tools/sample-server/MapTileHandlers.h"

#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/MapTiles.h"
#include "tools/sample-server/SampleServer.h"

#include <charconv>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

namespace sampleserver {

namespace {

constexpr const char* kBasePrefix = "/maptiles/";
constexpr const char* kTrafficPrefix = "/traffictiles/";
constexpr size_t kKeptBaseTiles = 4096;  // a few MB of PNGs; drawing one again takes milliseconds

template <class Number = int>
std::optional<Number> numberOf(std::string_view text) {
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "12a" parses as 12 and only the end
    // check refuses it. A minus sign is accepted here; tileOf leaves negative tile numbers to
    // isServed.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "14/13582/6765.png" or "14/13582/6765@2x.png" after the prefix.
std::optional<MapTileKey> tileOf(std::string_view path, std::string_view prefix) {
    if (!path.starts_with(prefix)) return std::nullopt;
    path.remove_prefix(prefix.size());
    MapTileKey key;
    constexpr std::string_view kPng = ".png", kRetina = "@2x";
    if (!path.ends_with(kPng)) return std::nullopt;
    path.remove_suffix(kPng.size());
    if (path.ends_with(kRetina)) {
        key.scale = 2;
        path.remove_suffix(kRetina.size());
    }
    // For "14/13582/6765" the slashes are at 2 and 8, so x is the five characters from 3. A
    // further slash would stay in the y part, which numberOf then refuses.
    const size_t first = path.find('/'), second = path.find('/', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
    const auto zoom = numberOf(path.substr(0, first));
    const auto x = numberOf(path.substr(first + 1, second - first - 1));
    const auto y = numberOf(path.substr(second + 1));
    if (!zoom || !x || !y) return std::nullopt;
    key.zoom = *zoom, key.x = *x, key.y = *y;
    if (!key.isServed()) return std::nullopt;
    return key;
}

// Drawn tiles by path: base tiles for good (the oldest go past a bound), traffic tiles for their minute.
class DrawnTiles {
public:
    static DrawnTiles& shared() {
        static DrawnTiles tiles;
        return tiles;
    }

    std::string base(const std::string& path, const MapTileKey& key) {
        {
            std::lock_guard lock(mutex_);
            if (const auto found = base_.find(path); found != base_.end()) return found->second;
        }
        // Drawn without the lock so that other requests go on meanwhile. Two threads may draw the
        // same tile; emplace keeps the first.
        std::string drawn = platform::textOf(baseMapTile(key));
        std::lock_guard lock(mutex_);
        // The path is queued only when it was really inserted, which keeps the queue and the map
        // holding the same paths. A hit doesn't move a path back in the queue.
        if (base_.emplace(path, drawn).second) order_.push_back(path);
        while (order_.size() > kKeptBaseTiles) {
            base_.erase(order_.front());
            order_.pop_front();
        }
        return drawn;
    }

    std::string traffic(const std::string& path, const MapTileKey& key, std::int64_t minute) {
        {
            std::lock_guard lock(mutex_);
            // One minute is held at a time: a request for any other, replayed or current, empties
            // the store.
            if (minute != trafficMinute_) {
                traffic_.clear();
                trafficMinute_ = minute;
            }
            if (const auto found = traffic_.find(path); found != traffic_.end()) return found->second;
        }
        std::string drawn = platform::textOf(trafficMapTile(key, minute));
        std::lock_guard lock(mutex_);
        // Another request may have changed the minute during the drawing. The stored path carries
        // no minute, so without this check an old picture would be served as the new minute's.
        if (minute == trafficMinute_) traffic_.emplace(path, drawn);
        return drawn;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::string> base_;
    std::deque<std::string> order_;
    std::map<std::string, std::string> traffic_;
    std::int64_t trafficMinute_ = -1;
};

Answer notFound(const Request& request) {
    return Answer::raw(404, "text/plain", "no such tile: " + request.path);
}

}  // namespace

void registerMapTileHandlers(SampleServer& server, std::function<std::int64_t()> trafficMinute) {
    server.handlePrefix(kBasePrefix, [](const Request& request) {
        const auto key = tileOf(request.path, kBasePrefix);
        if (!key) return notFound(request);
        return Answer::raw(200, "image/png", DrawnTiles::shared().base(request.path, *key));
    });
    server.handlePrefix(kTrafficPrefix, [trafficMinute = std::move(trafficMinute)](const Request& request) {
        const auto key = tileOf(request.path, kTrafficPrefix);
        if (!key) return notFound(request);
        // "?minute=N" replays the traffic of another minute, so a picture of it can be compared over time.
        const auto asked = numberOf<std::int64_t>(request.field("minute").value_or(""));
        // A missing, empty or malformed minute gives no number, and the tile then shows the minute
        // that trafficMinute tells.
        return Answer::raw(
            200, "image/png",
            DrawnTiles::shared().traffic(request.path, *key, asked ? *asked : trafficMinute()));
    });
}

std::string mapTileTemplate(const SampleServer& server) {
    return server.baseUrl() + kBasePrefix + "{z}/{x}/{y}{r}.png";
}

std::string trafficTileTemplate(const SampleServer& server) {
    return server.baseUrl() + kTrafficPrefix + "{z}/{x}/{y}{r}.png";
}

}  // namespace sampleserver
