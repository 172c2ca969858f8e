#pragma once
#include "platform/core/Json.h"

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

    mutable std::mutex mutex_;
};

}  // namespace platform
