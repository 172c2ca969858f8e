#pragma once
#include "platform/core/ArchiveValue.h"
#include "platform/core/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class ArchiveWriter;

// Writes one archivable object's fields under their keys while the object is being archived.
class KeyedEncoder {
public:
    void encode(std::string_view key, const ArchiveValue& value);
    // Convenience forms; an absent text or a null object leaves the key out.
    void encodeString(std::string_view key, const std::optional<std::string>& text);
    void encodeInt32(std::string_view key, std::int32_t number);
    void encodeInt64(std::string_view key, std::int64_t number);
    void encodeBool(std::string_view key, bool flag);
    void encodeDouble(std::string_view key, double number);
    void encodeObject(std::string_view key, const std::shared_ptr<Archivable>& object);

private:
    friend class ArchiveWriter;
    using Fields = std::vector<std::pair<std::uint32_t, std::uint32_t>>;  // key and value, as written
    KeyedEncoder(ArchiveWriter& writer, Fields& fields) : writer_(writer), fields_(fields) {}

    ArchiveWriter& writer_;
    Fields& fields_;
};

// Turns a value into a keyed archive: a binary property list laid out as the phone's keyed
// archiver lays it out, one root value per archive.
class KeyedArchiver {
public:
    // Nothing when the value cannot be archived: it nests deeper than kMaxArchiveNesting, a list,
    // dictionary or object contains itself, or a text is not UTF-8 or holds a NUL character.
    // A null root gives an archive with no root object.
    static std::optional<Bytes> archive(const ArchiveValue& root);
    // Archives and replaces the file atomically; false when either step fails, or when the archive is
    // longer than `maxLength`, the length its readers take, so nothing is written that would read back
    // as damaged.
    static bool archiveToFile(const std::filesystem::path& path, const ArchiveValue& root,
                              std::size_t maxLength);
};

}  // namespace platform
