/*
 * Keeps two base paths as function-local statics, each read from the environment on first access
 * and then fixed until a setter replaces it. One mutex guards both, and the public getters return
 * copies so that no reference escapes the lock.
 */
#include "platform/core/AppHome.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace platform {

namespace {

std::mutex& pathsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& rootPath() {
    static std::filesystem::path path = [] {
        // A variable that is set but empty counts as unset. With HOME=/home/u the fallback is
        // /home/u/.local/share/traffic-info.
        if (const char* env = std::getenv("TRAFFIC_APP_HOME"); env && *env) return std::filesystem::path(env);
        const char* home = std::getenv("HOME");
        return std::filesystem::path(home && *home ? home : "/tmp") / ".local/share/traffic-info";
    }();
    return path;
}

std::filesystem::path& resourcesPath() {
    static std::filesystem::path path = [] {
        if (const char* env = std::getenv("TRAFFIC_APP_RESOURCES"); env && *env)
            return std::filesystem::path(env);
        return std::filesystem::path(TRAFFIC_BUNDLE_DIR);
    }();
    return path;
}

std::filesystem::path folder(const char* name) {
    // root() takes pathsMutex, which is not recursive, so folder must not be called with it held.
    auto path = AppHome::root() / name;
    std::error_code ignored;
    // The error code keeps a failed creation from throwing; the path is returned regardless, and
    // the caller meets the failure on using it.
    std::filesystem::create_directories(path, ignored);
    return path;
}

}  // namespace

std::filesystem::path AppHome::root() {
    std::lock_guard lock(pathsMutex());
    return rootPath();
}

void AppHome::setRoot(std::filesystem::path root) {
    std::lock_guard lock(pathsMutex());
    rootPath() = std::move(root);
}

std::filesystem::path AppHome::documents() {
    return folder("Documents");
}
std::filesystem::path AppHome::caches() {
    return folder("Library/Caches");
}
std::filesystem::path AppHome::library() {
    return folder("Library");
}

std::filesystem::path AppHome::resources() {
    std::lock_guard lock(pathsMutex());
    return resourcesPath();
}

void AppHome::setResources(std::filesystem::path resources) {
    std::lock_guard lock(pathsMutex());
    resourcesPath() = std::move(resources);
}

}  // namespace platform
