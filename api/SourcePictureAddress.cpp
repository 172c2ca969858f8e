#include "api/SourcePictureAddress.h"

#include <string_view>

namespace {

// What follows the scheme and the server ("/pictures/a.png" of "http://host:81/pictures/a.png"); an
// address without both is taken whole.
std::string_view pathOf(std::string_view address) {
    const size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return address;
    const size_t path = address.find('/', scheme + 3);
    return path == std::string_view::npos ? address : address.substr(path);
}

}  // namespace

bool isSameSourcePicture(const std::optional<std::string>& stored, const std::optional<std::string>& fresh) {
    if (!stored || !fresh) return stored == fresh;
    return pathOf(*stored) == pathOf(*fresh);
}
