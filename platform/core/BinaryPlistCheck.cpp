#include "platform/core/BinaryPlistCheck.h"

#include "platform/core/BinaryPlistFormat.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

using namespace binary_plist;

namespace {

// What a tree node costs besides its text or data, so that many tiny leaves count too.
constexpr std::uint64_t kNodeCost = 16;

std::uint64_t readBigEndian(const std::uint8_t* at, size_t size) {
    std::uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) value = (value << 8) | at[i];
    return value;
}

class BinaryPlistScan {
public:
    explicit BinaryPlistScan(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool readTrailer();
    bool walk(int maxDepth, std::uint64_t maxTreeBytes);

private:
    struct Pending {
        std::uint64_t index;
        int depth;
    };
    // Bytes from `at` up to the offset table, where every object must lie.
    std::uint64_t roomAt(std::uint64_t at) const { return tableOffset_ - at; }
    std::optional<std::uint64_t> offsetOf(std::uint64_t index) const;
    std::optional<std::uint64_t> countAt(std::uint8_t marker, std::uint64_t& at) const;
    bool pushReferences(std::uint64_t at, std::uint64_t count, std::uint64_t referencesPerItem, int depth);
    std::optional<std::uint64_t> leafCost(std::uint8_t marker, std::uint64_t at, bool isFirstVisit) const;
    bool holdsNul(std::uint64_t at, std::uint64_t count, size_t unitSize) const;

    std::span<const std::uint8_t> bytes_;
    size_t offsetSize_ = 0;
    size_t referenceSize_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t topObject_ = 0;
    std::uint64_t tableOffset_ = 0;
    std::vector<Pending> pending_;
    std::vector<bool> seen_;
};

bool BinaryPlistScan::readTrailer() {
    if (bytes_.size() < kMagic.size() + 1 + kTrailerSize) return false;
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes_.begin())) return false;
    const std::uint8_t* trailer = bytes_.data() + bytes_.size() - kTrailerSize;
    offsetSize_ = trailer[6];
    referenceSize_ = trailer[7];
    objectCount_ = readBigEndian(trailer + 8, 8);
    topObject_ = readBigEndian(trailer + 16, 8);
    tableOffset_ = readBigEndian(trailer + 24, 8);
    const std::uint64_t tableEnd = bytes_.size() - kTrailerSize;
    return offsetSize_ >= 1 && offsetSize_ <= 8 && referenceSize_ >= 1 && referenceSize_ <= 8 &&
           tableOffset_ > kMagic.size() && tableOffset_ <= tableEnd && objectCount_ >= 1 &&
           objectCount_ <= (tableEnd - tableOffset_) / offsetSize_ && topObject_ < objectCount_;
}

bool BinaryPlistScan::walk(int maxDepth, std::uint64_t maxTreeBytes) {
    seen_.assign(objectCount_, false);
    pending_.push_back({topObject_, 1});
    std::uint64_t treeBytes = 0;
    while (!pending_.empty()) {
        const auto [index, depth] = pending_.back();
        pending_.pop_back();
        const auto offset = offsetOf(index);
        if (!offset) return false;
        const std::uint8_t marker = bytes_[*offset];
        const int type = marker >> 4;
        if (type == kArray || type == kSet || type == kDictionary) {
            if (seen_[index] || depth > maxDepth) return false;
            seen_[index] = true;
            std::uint64_t at = *offset + 1;
            const auto count = countAt(marker, at);
            if (!count || !pushReferences(at, *count, type == kDictionary ? 2 : 1, depth + 1)) return false;
            treeBytes += kNodeCost;
        } else {
            const auto cost = leafCost(marker, *offset + 1, !seen_[index]);
            if (!cost) return false;
            seen_[index] = true;
            treeBytes += *cost;
        }
        if (treeBytes > maxTreeBytes) return false;
    }
    return true;
}

std::optional<std::uint64_t> BinaryPlistScan::offsetOf(std::uint64_t index) const {
    const auto offset = readBigEndian(bytes_.data() + tableOffset_ + index * offsetSize_, offsetSize_);
    if (offset < kMagic.size() || offset >= tableOffset_) return std::nullopt;
    return offset;
}

// The count of a container, text or data: the marker's low four bits, or when they are all set,
// the integer object that follows the marker.
std::optional<std::uint64_t> BinaryPlistScan::countAt(std::uint8_t marker, std::uint64_t& at) const {
    if ((marker & 0xF) != kCountFollows) return marker & 0xF;
    if (roomAt(at) < 1 || bytes_[at] >> 4 != kInteger) return std::nullopt;
    const size_t size = size_t{1} << (bytes_[at] & 0xF);
    if (size > 8 || roomAt(at) < 1 + size) return std::nullopt;
    const auto count = readBigEndian(bytes_.data() + at + 1, size);
    at += 1 + size;
    return count;
}

// A dictionary lists all its keys' references, then all its values'.
bool BinaryPlistScan::pushReferences(std::uint64_t at, std::uint64_t items, std::uint64_t referencesPerItem,
                                     int depth) {
    if (items > roomAt(at) / referenceSize_ / referencesPerItem) return false;
    const std::uint64_t count = items * referencesPerItem;
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto reference = readBigEndian(bytes_.data() + at + i * referenceSize_, referenceSize_);
        if (reference >= objectCount_) return false;
        pending_.push_back({reference, depth});
    }
    return true;
}

// Texts and data cost their length (UTF-16 grows to at most three bytes a unit as UTF-8); other
// leaves are a few bytes whose bounds the parser checks itself. A text holding a NUL character is
// refused: the parser's accessors assert that texts and keys have none.
std::optional<std::uint64_t> BinaryPlistScan::leafCost(std::uint8_t marker, std::uint64_t at,
                                                       bool isFirstVisit) const {
    const int type = marker >> 4;
    if (type != kData && type != kAscii && type != kUtf16) return kNodeCost;
    const auto count = countAt(marker, at);
    const size_t unitSize = type == kUtf16 ? 2 : 1;
    if (!count || *count > roomAt(at) / unitSize) return std::nullopt;
    if (type != kData && isFirstVisit && holdsNul(at, *count, unitSize)) return std::nullopt;
    return kNodeCost + *count * (type == kUtf16 ? 3 : 1);
}

bool BinaryPlistScan::holdsNul(std::uint64_t at, std::uint64_t count, size_t unitSize) const {
    for (std::uint64_t i = 0; i < count; ++i) {
        if (readBigEndian(bytes_.data() + at + i * unitSize, unitSize) == 0) return true;
    }
    return false;
}

}  // namespace

bool isBoundedBinaryPlist(std::span<const std::uint8_t> bytes, int maxDepth, std::uint64_t maxTreeBytes) {
    BinaryPlistScan scan(bytes);
    return scan.readTrailer() && scan.walk(maxDepth, maxTreeBytes);
}

}  // namespace platform
