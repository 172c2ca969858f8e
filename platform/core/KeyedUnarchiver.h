#pragma once
#include "platform/core/ArchiveValue.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An object's fields in the order they were read; when a key appears twice, the last one counts.
using ArchiveFields = std::vector<std::pair<std::string, ArchiveValue>>;

// Reads an archivable object's fields while it is being unarchived. A missing key, or a value of
// another kind, gives the empty default of the typed reads: no text, 0, false, a null object.
class KeyedDecoder {
public:
    // `pixelsLeft` is the pixel budget of the whole read, shared by all its objects.
    KeyedDecoder(const ArchiveFields& fields, std::uint64_t& pixelsLeft)
        : fields_(fields), pixelsLeft_(pixelsLeft) {}

    bool contains(std::string_view key) const;
    std::optional<ArchiveValue> decode(std::string_view key) const;
    std::optional<std::string> decodeString(std::string_view key) const;
    std::int32_t decodeInt32(std::string_view key) const;  // 0 also when the number does not fit
    std::int64_t decodeInt64(std::string_view key) const;
    bool decodeBool(std::string_view key) const;
    double decodeDouble(std::string_view key) const;
    template <std::derived_from<Archivable> T = Archivable>
    std::shared_ptr<T> decodeObject(std::string_view key) const {
        const auto* value = find(key);
        return value ? value->asObject<T>() : nullptr;
    }

    // Pictures stay PNG bytes in the archive, and a few kilobytes of PNG can claim a bitmap of a
    // quarter gigabyte. An object that decodes one decodes no more pixels than are left for the read,
    // and takes what it decoded.
    std::uint64_t pixelsLeft() const { return pixelsLeft_; }
    void takePixels(std::uint64_t pixels) const { pixelsLeft_ -= std::min(pixels, pixelsLeft_); }

private:
    const ArchiveValue* find(std::string_view key) const;

    const ArchiveFields& fields_;
    std::uint64_t& pixelsLeft_;
};

// Reads keyed archives back into values. Damaged or hostile bytes give nothing, never a crash:
// every count, reference, kind and class name is checked, and nesting and size are bounded.
class KeyedUnarchiver {
public:
    // The root value; nothing when the bytes are not a readable archive or hold no root object.
    static std::optional<ArchiveValue> unarchive(std::span<const std::uint8_t> bytes);
    // Reads the whole file and unarchives it; nothing when there is no such file or it is longer than
    // `maxLength` (then nothing of it is read). The file is only read, whatever it holds.
    static std::optional<ArchiveValue> unarchiveFile(const std::filesystem::path& path,
                                                     std::size_t maxLength);
};

}  // namespace platform
