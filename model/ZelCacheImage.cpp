#include "model/ZelCacheImage.h"

#include "model/GlobalFunction.h"
#include "platform/core/AppHome.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Hash.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/core/Text.h"
#include "platform/ui/draw/Image.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

// Stores write their files under this lock after checking that no clear has happened since they
// were asked for; a clear bumps the generation and deletes the files under the same lock. So a
// store in flight either lands before the clear, which then deletes its file, or sees the new
// generation and writes nothing. Only the main thread changes the generation, so it reads it without
// the lock and never waits for a store's write to reach the disk.
struct ZelCacheImage::DiskGuard {
    std::mutex mutex;
    std::atomic<std::uint64_t> generation = 0;
};

namespace {

constexpr const char* kFileNameMark = "ZelCache";
// Inside an entry's archive: the key it was stored under, so a file that is not the key's own reads
// as a miss, the picture as PNG and, for a picture kept with fewer pixels than it came with, its scale,
// so that it reads back at the same size in points.
constexpr const char* kEntryKey = "kCodingCacheKey";
constexpr const char* kEntryImage = "kCodingCacheImage";
constexpr const char* kEntryScale = "kCodingCacheImageScale";

std::optional<platform::Bytes> entryArchive(const std::string& key, const platform::Image& image) {
    auto archived = image.archived();
    if (archived.pngData.empty()) return std::nullopt;
    platform::ArchiveDictionary entry{{kEntryKey, key}, {kEntryImage, std::move(archived)}};
    if (image.scale() != 1) entry.emplace(kEntryScale, image.scale());
    return platform::KeyedArchiver::archive(platform::ArchiveValue::dictionary(std::move(entry)));
}

// A scale that is no positive number leaves the picture at scale 1.
void applyStoredScale(const platform::ArchiveDictionary& entry, platform::Image& image) {
    const auto stored = entry.find(kEntryScale);
    if (stored == entry.end()) return;
    const auto scale = stored->second.asDouble();
    if (scale && std::isfinite(*scale) && *scale > 0) image.setScale(*scale);
}

std::shared_ptr<platform::Image> imageOfEntry(const platform::ArchiveValue& root, const std::string& key) {
    const auto entry = root.asDictionary();
    if (!entry) return nullptr;
    const auto storedKey = entry->find(kEntryKey);
    const auto image = entry->find(kEntryImage);
    if (storedKey == entry->end() || image == entry->end()) return nullptr;
    const std::string* text = storedKey->second.asText();
    const platform::ArchivedImage* archived = image->second.asImage();
    if (!text || *text != key || !archived) return nullptr;
    auto picture = platform::Image::fromArchived(*archived);
    if (picture) applyStoredScale(*entry, *picture);
    return picture;
}

// The key's entry in the folder: null for a miss or a file that cannot be read. Any thread.
std::shared_ptr<platform::Image> readEntry(const std::filesystem::path& folder, const std::string& key) {
    const auto root = platform::KeyedUnarchiver::unarchiveFile(folder / ZelCacheImage::createPathByKey(key),
                                                               ZelCacheImage::kMaxEntryLength);
    return root ? imageOfEntry(*root, key) : nullptr;
}

// The cache's files below the folder, temporary files of interrupted writes included.
std::vector<std::filesystem::path> cacheFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const auto inside = it->path().lexically_relative(folder).string();
        if (inside.find(kFileNameMark) != std::string::npos && it->is_regular_file(error)) {
            files.push_back(it->path());
        }
    }
    return files;
}

}  // namespace

ZelCacheImage& ZelCacheImage::sharedObj() {
    static const std::shared_ptr<ZelCacheImage> shared = create(platform::AppHome::caches());
    return *shared;
}

std::shared_ptr<ZelCacheImage> ZelCacheImage::create(std::filesystem::path cachesFolder) {
    return std::shared_ptr<ZelCacheImage>(new ZelCacheImage(std::move(cachesFolder)));
}

ZelCacheImage::ZelCacheImage(std::filesystem::path cachesFolder)
    : folder_(std::move(cachesFolder)),
      cacheKeyList_(loadKeyList()),
      listed_(cacheKeyList_.begin(), cacheKeyList_.end()),
      disk_(std::make_shared<DiskGuard>()),
      keyListFile_(createPath(kKeyListFileName), {cacheKeyList_.begin(), cacheKeyList_.end()}) {}

// A missing or unreadable list is an empty one. Keys whose file has gone (a crash between a
// deletion and the list's write) are dropped, so the list only names entries that exist.
std::deque<std::string> ZelCacheImage::loadKeyList() const {
    std::deque<std::string> keys;
    const auto root =
        platform::KeyedUnarchiver::unarchiveFile(createPath(kKeyListFileName), KeyListFile::kMaxFileLength);
    const auto items = root ? root->asList() : nullptr;
    if (!items) return keys;
    std::unordered_set<std::string> seen;
    std::error_code error;
    for (const auto& item : *items) {
        const std::string* key = item.asText();
        if (!key || seen.contains(*key)) continue;
        seen.insert(*key);
        if (std::filesystem::exists(createPath(createPathByKey(*key)), error)) keys.push_back(*key);
    }
    return keys;
}

void ZelCacheImage::setMaxCacheCount(std::int64_t count) {
    maxCacheCount_ = std::max<std::int64_t>(count, 0);
    if (maxCacheCount_ > 0) trimTo(static_cast<std::size_t>(maxCacheCount_));
}

bool ZelCacheImage::CacheImage(std::shared_ptr<platform::Image> image, const std::string& key) {
    if (!image) return false;
    const std::uint64_t generation = disk_->generation;
    platform::dispatchBackground([disk = disk_, generation, path = createPath(createPathByKey(key)), key,
                                  image = std::move(image), cache = weak_from_this()]() mutable {
        const auto bytes = entryArchive(key, *image);  // encoding stays outside the lock
        {
            std::lock_guard lock(disk->mutex);
            if (!bytes || bytes->size() > kMaxEntryLength || disk->generation != generation ||
                !platform::writeFileAtomically(path, *bytes))
                return;
        }
        platform::dispatchMain([cache, generation, key, image]() mutable {
            if (auto self = cache.lock()) self->finishStore(generation, key, std::move(image));
        });
    });
    return true;
}

void ZelCacheImage::finishStore(std::uint64_t generation, const std::string& key,
                                std::shared_ptr<platform::Image> image) {
    if (disk_->generation != generation) return;  // cleared meanwhile; the clear took the file too
    inMemory_.keep(key, std::move(image));
    if (listed_.contains(key)) return;  // keeps its place
    if (maxCacheCount_ > 0) trimTo(static_cast<std::size_t>(maxCacheCount_) - 1);
    cacheKeyList_.push_back(key);
    listed_.insert(key);
    keyListFile_.append(key);
}

// Evicts the oldest keys until at most `count` remain; stops when a file cannot be deleted rather
// than spin on it.
void ZelCacheImage::trimTo(std::size_t count) {
    while (cacheKeyList_.size() > count && removeCacheByIndex(0)) {
    }
}

std::shared_ptr<platform::Image> ZelCacheImage::getCacheImageBykey(const std::string& key) {
    if (auto kept = inMemory_.find(key)) return kept;
    auto image = readEntry(folder_, key);
    inMemory_.keep(key, image);
    return image;
}

// A removal while the file was read keeps the picture out of memory; the answer still goes out, as the
// picture was cached when it was asked for.
void ZelCacheImage::findCacheImage(const std::string& key, Found found) {
    if (auto kept = inMemory_.find(key)) return found(std::move(kept));
    platform::dispatchBackground([folder = folder_, key, removals = removals_, cache = weak_from_this(),
                                  found = std::move(found)]() mutable {
        auto image = readEntry(folder, key);
        platform::dispatchMain(
            [cache, removals, key, image = std::move(image), found = std::move(found)]() mutable {
                const auto self = cache.lock();
                if (self && image && self->removals_ == removals && !self->inMemory_.find(key))
                    self->inMemory_.keep(key, image);
                found(std::move(image));
            });
    });
}

bool ZelCacheImage::deleteFileOf(const std::string& key) const {
    std::error_code error;
    std::filesystem::remove(createPath(createPathByKey(key)), error);  // no file at all is fine
    return !error;
}

bool ZelCacheImage::removeCacheByKey(const std::string& key) {
    if (!deleteFileOf(key)) return false;
    ++removals_;
    inMemory_.remove(key);
    if (!listed_.erase(key)) return true;
    cacheKeyList_.erase(std::ranges::find(cacheKeyList_, key));  // the oldest, at the front, when evicting
    keyListFile_.remove(key);
    return true;
}

bool ZelCacheImage::removeCacheByIndex(std::int64_t index) {
    if (index < 0 || index >= getCurrentCacheCount()) return false;
    const std::string key = cacheKeyList_[static_cast<std::size_t>(index)];  // a copy: the list changes
    return removeCacheByKey(key);
}

bool ZelCacheImage::clearCache() {
    bool deletedAll = true;
    {
        std::lock_guard lock(disk_->mutex);
        ++disk_->generation;
        for (const auto& file : cacheFilesIn(folder_)) {
            std::error_code error;
            std::filesystem::remove(file, error);
            deletedAll = deletedAll && !error;
        }
    }
    ++removals_;
    cacheKeyList_.clear();
    listed_.clear();
    inMemory_.clear();
    keyListFile_.clear();
    return deletedAll;
}

float ZelCacheImage::getFileSize() const {
    return static_cast<float>(std::ldexp(static_cast<double>(folderSizeAtPath(folder_)), -20));
}

std::int64_t ZelCacheImage::folderSizeAtPath(const std::filesystem::path& folder) {
    std::uintmax_t total = 0;
    for (const auto& file : cacheFilesIn(folder)) total += platform::fileSize(file).value_or(0);
    return static_cast<std::int64_t>(total);
}

std::string ZelCacheImage::createPathByKey(const std::string& key) {
    return std::string(kFileNameMark) + platform::sha1Hex(key) + ".plist";
}

std::int64_t ZelCacheImage::fileSizeAtPath(const std::filesystem::path& path) {
    return GlobalFunction::fileSizeAtPath(path);
}

std::int64_t ZelCacheImage::indexOfIn(std::string_view text, std::string_view part) {
    const auto found = part.empty() ? std::string_view::npos : text.find(part);
    if (found == std::string_view::npos) return -1;
    return static_cast<std::int64_t>(platform::utf16Length(text.substr(0, found)));
}
