/*
 * Keeps map tiles by URL, in memory as images and on disk as bytes. In memory, the slots hold the
 * entries, a list orders their URLs from most to least recently used, and a byte total tracks
 * their pixels; these three must change together. The disk methods stand apart: nothing here moves
 * a tile between the two stores, which is left to the caller.
 */
#include "platform/services/map/TileCache.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/Hash.h"
#include "platform/ui/draw/Image.h"

namespace platform {

namespace {

// Four bytes a pixel, so a 256 by 256 image counts as 262,144.
size_t pixelBytes(const Image& image) {
    return size_t(image.width()) * size_t(image.height()) * 4;
}

}  // namespace

TileCache& TileCache::shared() {
    static TileCache cache;
    return cache;
}

const TileCache::Entry* TileCache::find(const std::string& url) {
    const auto found = slots_.find(url);
    if (found == slots_.end()) return nullptr;
    // Splicing moves the list node without invalidating iterators, so the age kept in the slot
    // stays good.
    ages_.splice(ages_.begin(), ages_, found->second.age);
    return &found->second.entry;
}

const TileCache::Entry* TileCache::peek(const std::string& url) const {
    const auto found = slots_.find(url);
    return found == slots_.end() ? nullptr : &found->second.entry;
}

void TileCache::store(const std::string& url, std::shared_ptr<const Image> image, double loadedAt,
                      std::string digest) {
    if (!image) return;
    if (const auto found = slots_.find(url); found != slots_.end()) {
        // The replaced image's bytes come off before its slot goes, or the total would count this
        // URL twice.
        bytes_ -= pixelBytes(*found->second.entry.image);
        ages_.erase(found->second.age);
        slots_.erase(found);
    }
    bytes_ += pixelBytes(*image);
    ages_.push_front(url);
    slots_[url] = {{std::move(image), loadedAt, std::move(digest)}, ages_.begin()};
    evictBeyondBudget();
}

bool TileCache::renew(const std::string& url, const std::string& digest, double loadedAt) {
    const auto found = slots_.find(url);
    // An empty digest matches nothing, so a tile stored without one can't be renewed. Renewing
    // changes the load time but not the place in the eviction order.
    if (found == slots_.end() || digest.empty() || found->second.entry.digest != digest) return false;
    found->second.entry.loadedAt = loadedAt;
    return true;
}

void TileCache::removeAllFromMemory() {
    slots_.clear();
    ages_.clear();
    bytes_ = 0;
}

void TileCache::mapShown() {
    ++mapsShown_;
}

void TileCache::mapHidden() {
    // With two maps shown, the first to hide leaves the count at 1 and the tiles in place; the
    // second clears them. A hide at zero does nothing.
    if (mapsShown_ > 0 && --mapsShown_ == 0) removeAllFromMemory();
}

// The newest tile always stays, however large.
void TileCache::evictBeyondBudget() {
    while (bytes_ > kMemoryBudgetBytes && ages_.size() > 1) {
        const auto found = slots_.find(ages_.back());
        bytes_ -= pixelBytes(*found->second.entry.image);
        slots_.erase(found);
        ages_.pop_back();
    }
}

std::filesystem::path TileCache::folder() {
    return AppHome::caches() / "MapTiles";
}

std::optional<Bytes> TileCache::readFromDisk(const std::string& url) {
    // The hash gives a fixed-length file name without a URL's slashes; writeToDisk must name files
    // the same way.
    return readFileOfAtMost(folder() / sha1Hex(url), kMaxDiskTileLength);
}

bool TileCache::writeToDisk(const std::string& url, const Bytes& bytes) {
    if (bytes.size() > kMaxDiskTileLength) return false;
    std::error_code error;
    // A folder that is already there doesn't count as an error.
    std::filesystem::create_directories(folder(), error);
    return !error && writeFileAtomically(folder() / sha1Hex(url), bytes);
}

}  // namespace platform
