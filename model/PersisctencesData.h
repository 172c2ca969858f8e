#pragma once
#include "platform/core/ArchiveValue.h"

#include <filesystem>
#include <optional>
#include <string>

// Keyed-archive files in the documents folder, one root object per file, written atomically.
class PersisctencesData {
public:
    static bool write(const platform::ArchiveValue& object, const std::string& fileName);
    // The decoded object; nothing when there is no such file or it does not decode.
    static std::optional<platform::ArchiveValue> getObj(const std::string& fileName);
    static std::filesystem::path createPath(const std::string& fileName);

    static bool exists(const std::string& fileName);
    // Moves a file that cannot be used out of the way ("name.corrupt", numbered when that is taken),
    // so it is neither read again nor overwritten by the next write.
    static void setAside(const std::string& fileName);
};
