#pragma once
#include "platform/core/Json.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The small key-value store of the app's preferences, kept as one JSON file in the app home's library
// folder. What the session sets or removes it keeps in memory for the rest of the session, whatever
// becomes of the file, and writes the whole store to the file atomically each time; a key the session
// has not touched is read from the file at each call. A folder standing in the file's place is set
// aside at the next write, so the file comes back.
class UserDefaults {
public:
    // The store holds a few short values (a few hundred bytes); a longer file is damaged and reads as an
    // empty store, and a set that would make the file longer fails.
    static constexpr std::size_t kMaxFileLength = std::size_t{4} << 20;

    static UserDefaults& standard();

    Json objectForKey(std::string_view key) const;  // absent when there is no such key
    std::optional<std::string> stringForKey(std::string_view key) const;

    // False, changing nothing, only when the store would grow longer than kMaxFileLength; a file that
    // cannot be written does not undo the change. An absent value removes the key.
    bool setObject(std::string_view key, Json value);
    bool setString(std::string_view key, std::string value) { return setObject(key, Json(std::move(value))); }
    bool removeObject(std::string_view key);

    static std::filesystem::path filePath();

private:
    UserDefaults() = default;
    using Values = std::map<std::string, Json, std::less<>>;  // an absent value: removed

    static Json load(const std::filesystem::path& file);
    static void save(const std::filesystem::path& file, const std::string& text);
    void followHome(const std::filesystem::path& file) const;

    mutable std::mutex mutex_;
    // What this session set or removed, for the file of the home it was set in.
    mutable std::filesystem::path sessionFile_;
    mutable Values session_;
};

}  // namespace platform
