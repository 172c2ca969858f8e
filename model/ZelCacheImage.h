#pragma once
#include "model/KeyListFile.h"
#include "model/ZelCacheImageMemory.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {
class Image;
}

// The persistent picture cache, keyed by the picture's URL text: the pictures met in this run in
// memory within a budget in bytes (the least recently used go first), one file per key in the caches
// folder, the keys in the order they were first stored, and a limit on their number. Used on the main thread,
// where a store costs the same however many keys are listed; the files, the key list's included, are written
// in the background.
class ZelCacheImage : public std::enable_shared_from_this<ZelCacheImage> {
public:
    // Over the app's caches folder; no limit until the start-up work sets one.
    static ZelCacheImage& sharedObj();
    // A cache over `cachesFolder`, picking up the keys an earlier run left there.
    static std::shared_ptr<ZelCacheImage> create(std::filesystem::path cachesFolder);

    // 0 is no limit. A limit below the current count evicts the oldest keys at once.
    void setMaxCacheCount(std::int64_t count);
    std::int64_t maxCacheCount() const { return maxCacheCount_; }
    // The pictures in memory: some hundred tiles, or two pictures of zoomed views at their largest.
    static constexpr std::size_t kDefaultMemoryBudgetBytes = std::size_t{32} << 20;
    void setMemoryBudgetBytes(std::size_t budget) { inMemory_.setBudgetBytes(budget); }
    std::size_t memoryBytesUsed() const { return inMemory_.bytesUsed(); }

    // Answers at once (false only for a null picture). The file is written in the background, and
    // the key is listed once that write has succeeded; a failed write leaves no trace.
    bool CacheImage(std::shared_ptr<platform::Image> image, const std::string& key);
    // From memory, else read from the key's file; null for a miss or a file that cannot be read.
    std::shared_ptr<platform::Image> getCacheImageBykey(const std::string& key);
    // The same without touching the disk on the main thread: a picture in memory is handed to `found`
    // at once; otherwise the key's file is found, read and decoded in the background and `found` runs
    // on the main thread with the picture, or null.
    using Found = std::function<void(std::shared_ptr<platform::Image>)>;
    void findCacheImage(const std::string& key, Found found);
    // Deletes the key's file; false, changing nothing, when the file could not be deleted.
    bool removeCacheByKey(const std::string& key);
    bool removeCacheByIndex(std::int64_t index);  // false also for an index outside the list
    // Deletes every cache file, also those of stores still on their way, which then never land;
    // false when a file could not be deleted.
    bool clearCache();

    float getFileSize() const;  // megabytes taken by the cache files
    std::int64_t getCurrentCacheCount() const { return static_cast<std::int64_t>(cacheKeyList_.size()); }
    std::vector<std::string> CacheKeys() const { return {cacheKeyList_.begin(), cacheKeyList_.end()}; }
    // Writes the key list as it stands now, on the calling thread (a change alone has it written on the
    // background queue): for the app leaving the foreground and for its end, after which no background
    // write may come. False when the file could not be written.
    bool saveListAction() { return keyListFile_.flush(); }

    // "ZelCache" + SHA-1 of the key + ".plist", so two keys never share a file.
    static std::string createPathByKey(const std::string& key);
    std::filesystem::path createPath(const std::string& fileName) const { return folder_ / fileName; }
    static std::int64_t fileSizeAtPath(const std::filesystem::path& path);  // 0 when nothing is there
    // Where the part first occurs in the text, in UTF-16 units; -1 when it does not (or is empty).
    static std::int64_t indexOfIn(std::string_view text, std::string_view part);
    // Bytes of the regular files below `folder` whose path inside it contains "ZelCache".
    static std::int64_t folderSizeAtPath(const std::filesystem::path& folder);

    static constexpr const char* kKeyListFileName = "KCacheImageKeyListPath.plist";
    // An entry is one picture as PNG: the sample city's are at most 63 KB, a large photo some megabytes. A
    // longer file is damaged and reads as a miss; a longer picture is not stored.
    static constexpr std::size_t kMaxEntryLength = std::size_t{32} << 20;

private:
    struct DiskGuard;

    explicit ZelCacheImage(std::filesystem::path cachesFolder);
    std::deque<std::string> loadKeyList() const;
    void finishStore(std::uint64_t generation, const std::string& key,
                     std::shared_ptr<platform::Image> image);
    void trimTo(std::size_t count);
    bool deleteFileOf(const std::string& key) const;

    std::filesystem::path folder_;
    std::int64_t maxCacheCount_ = 0;
    std::deque<std::string> cacheKeyList_;    // oldest first, each key once
    std::unordered_set<std::string> listed_;  // the same keys, to look one up
    ZelCacheImageMemory inMemory_{kDefaultMemoryBudgetBytes};
    std::shared_ptr<DiskGuard> disk_;  // shared with the stores in flight
    std::uint64_t removals_ = 0;       // bumped by every removal, so a slower read is not kept over it
    KeyListFile keyListFile_;
};
