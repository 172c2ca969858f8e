/*
 * Fills a BundleInfo from Info.json, entry by entry, and keeps one copy for the whole process.
 * main() creates that copy through load() on first use and setMain() replaces it, both under one
 * mutex, while load() alone leaves it untouched.
 */
#include "platform/core/BundleInfo.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"

#include <mutex>

namespace platform {

namespace {

std::optional<std::string> textEntry(const Json& info, const char* key) {
    if (const std::string* text = info[key].asString()) return *text;
    return std::nullopt;
}

// A static inside a function is built on first call, so this also works for callers that run
// during static initialization.
std::mutex& infoMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<BundleInfo>& current() {
    static std::optional<BundleInfo> info;
    return info;
}

}  // namespace

BundleInfo BundleInfo::load() {
    BundleInfo result;
    const auto bytes = readFileOfAtMost(AppHome::resources() / "Info.json", AppHome::kMaxResourceLength);
    const auto parsed = bytes ? Json::parse(textOf(*bytes)) : std::nullopt;
    // Without a readable JSON object the struct's defaults stand.
    if (!parsed || !parsed->isObject()) return result;
    const Json& info = *parsed;
    result.displayName = textEntry(info, "CFBundleDisplayName");
    result.shortVersion = textEntry(info, "CFBundleShortVersionString");
    result.version = textEntry(info, "CFBundleVersion");
    result.executableName = textEntry(info, "CFBundleExecutable");
    result.bundleIdentifier = textEntry(info, "CFBundleIdentifier");
    if (auto model = textEntry(info, "DeviceModel")) result.deviceModel = *model;
    if (auto system = textEntry(info, "SystemVersion")) result.systemVersion = *system;
    if (auto scale = info["ScreenScale"].asDouble()) result.screenScale = *scale;
    if (auto height = info["ScreenHeight"].asDouble()) result.screenHeight = *height;
    if (info["PreferredLanguages"].isArray()) {
        // An array replaces the default language even when it is empty or holds no texts, which
        // leaves the list empty.
        result.preferredLanguages.clear();
        for (const Json& language : info["PreferredLanguages"].items()) {
            if (const std::string* text = language.asString()) result.preferredLanguages.push_back(*text);
        }
    }
    return result;
}

const BundleInfo& BundleInfo::main() {
    std::lock_guard lock(infoMutex());
    // Loading under the lock makes concurrent first callers read the file once; load() must not
    // call main(), as the mutex isn't recursive. After an earlier setMain() the file isn't read
    // here.
    if (!current()) current() = load();
    return *current();
}

void BundleInfo::setMain(BundleInfo info) {
    std::lock_guard lock(infoMutex());
    current() = std::move(info);
}

}  // namespace platform
