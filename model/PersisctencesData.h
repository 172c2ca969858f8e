#pragma once
#include "platform/core/ArchiveValue.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Keyed-archive files in the documents folder, one root object per file, written atomically.
class PersisctencesData {
public:
    // The longest of these files is the diagram list with its pictures: 230 KB for the sample city's five
    // diagrams, some 7 MB for thirty large ones. A longer file is damaged, and a longer archive is not
    // written, so the app never writes a file that it would then refuse.
    static constexpr std::size_t kMaxFileLength = std::size_t{64} << 20;

    // False, writing nothing, also when the archive would be longer than kMaxFileLength.
    static bool write(const platform::ArchiveValue& object, const std::string& fileName);
    // The decoded object; nothing when there is no such file, it is longer than kMaxFileLength or it
    // does not decode.
    static std::optional<platform::ArchiveValue> getObj(const std::string& fileName);
    static std::filesystem::path createPath(const std::string& fileName);

    static bool exists(const std::string& fileName);
    // Moves a file that cannot be used out of the way ("name.corrupt", numbered when that is taken),
    // so it is neither read again nor overwritten by the next write.
    static void setAside(const std::string& fileName);
};
