#include "platform/core/UserDefaults.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"

#include <system_error>

namespace platform {

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    return defaults;
}

std::filesystem::path UserDefaults::filePath() {
    return AppHome::library() / "Preferences" / "defaults.json";
}

// A missing, unreadable or overlong file is an empty store.
Json UserDefaults::load(const std::filesystem::path& file) {
    const auto bytes = readFileOfAtMost(file, kMaxFileLength);
    if (!bytes) return Json::object();
    auto parsed = Json::parse(textOf(*bytes));
    return parsed && parsed->isObject() ? *parsed : Json::object();
}

// The session's values belong to the home they were set in: another home (a test's) starts from its
// own file.
void UserDefaults::followHome(const std::filesystem::path& file) const {
    if (file == sessionFile_) return;
    sessionFile_ = file;
    session_.clear();
}

// Nothing the file does takes a value from the session, so a store that cannot be written (a full or
// read-only disk, a home that is no folder) still holds what the app was told, such as the device's
// server id, until the app ends.
void UserDefaults::save(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (std::filesystem::is_directory(std::filesystem::symlink_status(file, error))) setAside(file);
    writeFileAtomically(file, bytesOf(text));
}

Json UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto file = filePath();
    followHome(file);
    if (const auto kept = session_.find(key); kept != session_.end()) return kept->second;
    return load(file)[key];
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    const Json value = objectForKey(key);
    if (const std::string* text = value.asString()) return *text;
    return std::nullopt;
}

bool UserDefaults::setObject(std::string_view key, Json value) {
    std::lock_guard lock(mutex_);
    const auto file = filePath();
    followHome(file);
    Json all = load(file);
    for (const auto& [kept, keptValue] : session_) all.set(kept, keptValue);
    all.set(std::string(key), value);  // setting absent removes the member
    const std::string text = all.dump();
    if (text.size() > kMaxFileLength) return false;
    session_.insert_or_assign(std::string(key), std::move(value));
    save(file, text);
    return true;
}

bool UserDefaults::removeObject(std::string_view key) {
    return setObject(key, Json());
}

}  // namespace platform
