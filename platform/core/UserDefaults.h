#pragma once
#include "platform/core/Json.h"

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The small key-value store of the app's preferences, kept as one JSON file in the app home's library
// folder. Every set or removal rewrites the file atomically; every read goes to the file, so a value
// written by one part of the app is seen at once by every other.
class UserDefaults {
public:
    // The store holds a few short values (a few hundred bytes); a longer file is damaged and reads as an
    // empty store, and a set that would make the file longer fails.
    static constexpr std::size_t kMaxFileLength = std::size_t{4} << 20;

    static UserDefaults& standard();

    Json objectForKey(std::string_view key) const;  // absent when there is no such key
    std::optional<std::string> stringForKey(std::string_view key) const;

    bool setObject(std::string_view key, Json value);
    bool setString(std::string_view key, std::string value) { return setObject(key, Json(std::move(value))); }
    bool removeObject(std::string_view key);

    static std::filesystem::path filePath();

private:
    UserDefaults() = default;
    Json load() const;
    static bool save(const Json& all);

    mutable std::mutex mutex_;
};

}  // namespace platform
