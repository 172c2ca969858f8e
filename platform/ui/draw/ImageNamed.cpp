#include "platform/ui/draw/ImageNamed.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/ui/draw/Image.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace platform {

namespace {

constexpr std::string_view kExtension = ".png";

bool isSafeName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::shared_ptr<const Image> load(const std::filesystem::path& path, double scale) {
    const auto bytes = readFileOfAtMost(path, AppHome::kMaxResourceLength);
    if (!bytes) return nullptr;
    auto image = Image::decode(*bytes);
    if (image) image->setScale(scale);
    return image;
}

std::shared_ptr<const Image> loadFromPackage(const std::filesystem::path& folder, const std::string& base) {
    if (auto sharp = load(folder / (base + "@2x" + std::string(kExtension)), 2)) return sharp;
    return load(folder / (base + std::string(kExtension)), 1);
}

}  // namespace

std::shared_ptr<const Image> imageNamed(std::string_view name) {
    if (name.ends_with(kExtension)) name.remove_suffix(kExtension.size());
    if (!isSafeName(name)) return nullptr;

    // Keyed by the resources folder too, so tests that point it elsewhere never see another's images.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Image>> cache;
    const auto folder = AppHome::resources() / "images";
    const std::string key = folder.string() + '\n' + std::string(name);
    {
        std::lock_guard lock(mutex);
        if (const auto found = cache.find(key); found != cache.end()) return found->second;
    }
    // A name the package lacks is kept as null too: rows ask for their icon at every cell, and the
    // package does not change while the app runs.
    auto image = loadFromPackage(folder, std::string(name));  // decoded outside the lock
    std::lock_guard lock(mutex);
    return cache.try_emplace(key, std::move(image)).first->second;  // the first of two racing loads wins
}

}  // namespace platform
