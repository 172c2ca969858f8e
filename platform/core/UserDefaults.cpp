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

// A missing, unreadable or overlong file is an empty store; it is never overwritten unless a value is set.
Json UserDefaults::load() const {
    const auto bytes = readFileOfAtMost(filePath(), kMaxFileLength);
    if (!bytes) return Json::object();
    auto parsed = Json::parse(textOf(*bytes));
    return parsed && parsed->isObject() ? *parsed : Json::object();
}

bool UserDefaults::save(const Json& all) {
    const std::string text = all.dump();
    return text.size() <= kMaxFileLength && writeFileAtomically(filePath(), bytesOf(text));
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
    return save(all);
}

bool UserDefaults::removeObject(std::string_view key) {
    std::lock_guard lock(mutex_);
    Json all = load();
    if (!all.contains(key)) return true;
    all.set(std::string(key), Json());  // setting absent removes the member
    return save(all);
}

}  // namespace platform
