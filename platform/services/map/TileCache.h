#pragma once
#include "platform/core/Bytes.h"

#include <cstddef>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace platform {

class Image;

// Tiles by address: decoded in memory, least recently used first out past a byte budget, and as the
// server sent them in the caches folder. The memory side is the main thread's; the disk side is read and
// written from any thread.
class TileCache {
public:
    static constexpr size_t kMemoryBudgetBytes = size_t(64) << 20;  // some sixty tiles of 512 pixels
    // Tiles as servers send them are tens of KB (the sample city's largest 31 KB at 512 pixels).
    static constexpr size_t kMaxDiskTileLength = size_t(1) << 20;

    struct Entry {
        std::shared_ptr<const Image> image;
        double loadedAt = 0;  // on the main run loop's clock
        std::string digest;   // the SHA-1 of the bytes the image came from; empty when not known
    };

    static TileCache& shared();

    // The tile in memory, or null; finding it makes it the most recently used.
    const Entry* find(const std::string& url);
    // The same without touching the order, for drawing.
    const Entry* peek(const std::string& url) const;
    void store(const std::string& url, std::shared_ptr<const Image> image, double loadedAt,
               std::string digest = {});
    // The server sent the bytes of the tile in memory again: it keeps its image and is fresh from
    // `loadedAt`. False when memory holds no tile of those bytes at that address (gone, or replaced).
    bool renew(const std::string& url, const std::string& digest, double loadedAt);
    // Empties the memory side, as a low-memory warning does; the disk side stays.
    void removeAllFromMemory();
    // Decoded tiles are worth their memory only while a map shows them: once the last shown map goes, the
    // memory side is emptied, and a map shown again reads its tiles back from the disk.
    void mapShown();
    void mapHidden();

    // The disk side: caches/MapTiles, one file per address named by the address's SHA-1. A file longer
    // than kMaxDiskTileLength is damaged and reads as a miss; a tile longer than that is not written.
    static std::filesystem::path folder();
    static std::optional<Bytes> readFromDisk(const std::string& url);
    static bool writeToDisk(const std::string& url, const Bytes& bytes);

private:
    TileCache() = default;
    struct Slot {
        Entry entry;
        std::list<std::string>::iterator age;
    };
    void evictBeyondBudget();

    std::unordered_map<std::string, Slot> slots_;
    std::list<std::string> ages_;  // most recently used first
    size_t bytes_ = 0;
    int mapsShown_ = 0;
};

}  // namespace platform
