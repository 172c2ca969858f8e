#pragma once
#include <filesystem>

namespace platform {

class Image;

// The saved-photos album: a folder "PhotoAlbum" in the app home, one PNG file per saved picture.
class PhotoAlbum {
public:
    static std::filesystem::path folder();  // created on first save
    // Writes the image as the album's next picture; false when it cannot be encoded or written.
    static bool saveImage(const Image& image);
};

}  // namespace platform
