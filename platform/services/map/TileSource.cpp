/*
 * Decides where map tiles are fetched from and fills a tile's zoom, column and row into an
 * address. The base and traffic sources sit in one process-wide record behind a mutex; each is
 * built from the environment when first asked for, unless a setter has filled it before. Getters
 * return copies, so a later setter does not reach a source already handed out.
 */
#include "platform/services/map/TileSource.h"

#include <charconv>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>

namespace platform {

namespace {

// Neither default resolves: with no tile server configured the map stays on its loading grid.
constexpr const char* kDefaultBaseTemplate = "http://map-tiles.invalid/{z}/{x}/{y}{r}.png";
constexpr const char* kDefaultTrafficTemplate = "http://map-tiles.invalid/traffic/{z}/{x}/{y}{r}.png";
constexpr double kTrafficRefreshSeconds = 60;  // the live link states change by the minute

void replaceAll(std::string& text, std::string_view name, std::string_view value) {
    // The search resumes after the inserted value, so a value containing the name could not loop
    // forever; an empty value just deletes the name.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
}

std::optional<int> integerOf(std::string_view text) {
    int value = 0;
    // The whole text must be one number: "18" gives 18, while "18x" stops at the x and gives none,
    // as does empty text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "10-18": both ends on the pyramid, the first not above the second.
void applyZoomRange(TileSource& source, const char* text) {
    if (!text) return;
    const std::string_view range(text);
    const size_t dash = range.find('-');
    if (dash == std::string_view::npos) return;
    const auto low = integerOf(range.substr(0, dash));
    const auto high = integerOf(range.substr(dash + 1));
    // All or nothing: "10-18" sets 10 and 18, while "18-10" or "10-" leaves both of the source's
    // zooms as they were.
    if (!low || !high || *low < 0 || *high > MercatorProjection::kMaxZoom || *low > *high) return;
    source.minimumZoom = *low;
    source.maximumZoom = *high;
}

TileSource fromEnvironment(const char* templateVariable, const char* fallback, double refreshInterval) {
    TileSource source;
    const char* configured = std::getenv(templateVariable);
    // A variable that is set but empty counts as not set.
    source.urlTemplate = configured && *configured ? configured : fallback;
    source.refreshInterval = refreshInterval;
    // One variable serves both sources, so base and traffic share their zoom range.
    applyZoomRange(source, std::getenv("TRAFFIC_MAP_ZOOMS"));
    return source;
}

struct Sources {
    std::mutex mutex;
    std::optional<TileSource> base;
    std::optional<TileSource> traffic;
};

Sources& sources() {
    static Sources chosen;
    return chosen;
}

}  // namespace

bool TileSource::hasRetinaTiles() const {
    return urlTemplate.find("{r}") != std::string::npos;
}

std::string TileSource::urlFor(const TileKey& tile, bool retina) const {
    std::string url = urlTemplate;
    replaceAll(url, "{z}", std::to_string(tile.zoom));
    replaceAll(url, "{x}", std::to_string(tile.x));
    replaceAll(url, "{y}", std::to_string(tile.y));
    replaceAll(url, "{r}", retina ? "@2x" : "");
    return url;
}

TileSource TileSource::base() {
    Sources& chosen = sources();
    std::lock_guard lock(chosen.mutex);
    // The interval of 0 makes base tiles lasting rather than live.
    if (!chosen.base) chosen.base = fromEnvironment("TRAFFIC_MAP_TILES", kDefaultBaseTemplate, 0);
    return *chosen.base;
}

TileSource TileSource::traffic() {
    Sources& chosen = sources();
    std::lock_guard lock(chosen.mutex);
    if (!chosen.traffic) {
        chosen.traffic =
            fromEnvironment("TRAFFIC_MAP_TRAFFIC_TILES", kDefaultTrafficTemplate, kTrafficRefreshSeconds);
    }
    return *chosen.traffic;
}

void TileSource::setBase(TileSource source) {
    Sources& chosen = sources();
    std::lock_guard lock(chosen.mutex);
    chosen.base = std::move(source);
}

void TileSource::setTraffic(TileSource source) {
    Sources& chosen = sources();
    std::lock_guard lock(chosen.mutex);
    chosen.traffic = std::move(source);
}

}  // namespace platform
