/*
 * Saves an image as PNG in the album folder, encoding it first, so an image that cannot be encoded
 * creates no folder or file.
 */
#include "platform/services/PhotoAlbum.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/ui/draw/Image.h"

#include <cstdio>
#include <system_error>

namespace platform {

namespace {

// The first free name in the series IMG_0001.png, IMG_0002.png, ..., so saving never replaces a picture.
std::filesystem::path nextFreeFile(const std::filesystem::path& folder) {
    for (int index = 1;; ++index) {
        char name[32];
        // Four digits is a minimum width: index 10000 gives IMG_10000.png, which still fits the
        // buffer.
        std::snprintf(name, sizeof name, "IMG_%04d.png", index);
        auto candidate = folder / name;
        std::error_code error;
        if (!std::filesystem::exists(candidate, error) && !error) return candidate;
        // An empty path tells saveImage that the folder could not be examined; going on could loop
        // without end.
        if (error) return {};
    }
}

}  // namespace

std::filesystem::path PhotoAlbum::folder() {
    return AppHome::root() / "PhotoAlbum";
}

bool PhotoAlbum::saveImage(const Image& image) {
    const auto png = image.pngData();
    if (!png) return false;
    std::error_code error;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(folder(), error);
    if (error) return false;
    const auto file = nextFreeFile(folder());
    return !file.empty() && writeFileAtomically(file, *png);
}

}  // namespace platform
