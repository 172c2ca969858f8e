#include "platform/core/UserDefaults.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"

namespace platform {

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    return defaults;
}

std::filesystem::path UserDefaults::filePath() {
    return AppHome::library() / "Preferences" / "defaults.json";
}

// A missing or unreadable file is an empty store; it is never overwritten unless a value is set.
Json UserDefaults::load() const {
    const auto bytes = readFile(filePath());
    if (!bytes) return Json::object();
    auto parsed = Json::parse(textOf(*bytes));
    return parsed && parsed->isObject() ? *parsed : Json::object();
}

Json UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return load()[key];
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    const Json value = objectForKey(key);
    if (const std::string* text = value.asString()) return *text;
    return std::nullopt;
}

bool UserDefaults::setObject(std::string_view key, Json value) {
    std::lock_guard lock(mutex_);
    Json all = load();
    all.set(std::string(key), std::move(value));
    std::error_code ignored;
    std::filesystem::create_directories(filePath().parent_path(), ignored);
    return writeFileAtomically(filePath(), bytesOf(all.dump()));
}

bool UserDefaults::removeObject(std::string_view key) {
    std::lock_guard lock(mutex_);
    Json all = load();
    if (!all.contains(key)) return true;
    all.set(std::string(key), Json());  // setting absent removes the member
    return writeFileAtomically(filePath(), bytesOf(all.dump()));
}

}  // namespace platform
