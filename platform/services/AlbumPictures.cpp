/*
 * Gathers picture files from two folders, judging them by extension without opening them, and
 * sorts them by last write time. Both folders feed one list, so their files mix by time.
 * Subfolders are not entered, and a file whose details cannot be read is left out without ending
 * the listing.
 */
#include "platform/services/AlbumPictures.h"

#include "platform/services/PhotoAlbum.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

// What a photo library shows; a file among them that is no picture we read is offered too and says so
// when chosen, as the phone's does for a damaged photo.
constexpr std::array<std::string_view, 9> kPictureExtensions = {".jpg",  ".jpeg", ".png", ".gif", ".bmp",
                                                                ".webp", ".heic", ".tif", ".tiff"};

bool isNamedAsPicture(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // Makes "IMG.JPG" match ".jpg". The unsigned char parameter matters, as tolower is undefined
    // for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return std::find(kPictureExtensions.begin(), kPictureExtensions.end(), extension) !=
           kPictureExtensions.end();
}

struct Listed {
    std::filesystem::file_time_type written;
    std::filesystem::path file;
};

void addPictures(const std::filesystem::path& folder, std::vector<Listed>& listed) {
    std::error_code error;
    // The error_code forms report failures without throwing; an error while advancing ends this
    // folder but keeps what was already found.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // Kept apart from the loop's error, so a file that vanishes midway is skipped and the walk
        // goes on.
        std::error_code statError;
        if (!entry->is_regular_file(statError) || !isNamedAsPicture(entry->path())) continue;
        const auto written = entry->last_write_time(statError);
        if (!statError) listed.push_back({written, entry->path()});
    }
}

}  // namespace

std::filesystem::path AlbumPictures::userFolder() {
    // An empty variable counts as unset. Without HOME either, the result is "Pictures" relative to
    // the working directory.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return pictures;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "") / "Pictures";
}

std::vector<std::filesystem::path> AlbumPictures::newestFirst() {
    std::vector<Listed> listed;
    addPictures(userFolder(), listed);
    addPictures(PhotoAlbum::folder(), listed);
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        // The path settles ties, so the order does not depend on how the folders were read.
        return a.written != b.written ? a.written > b.written : a.file < b.file;
    });
    std::vector<std::filesystem::path> files;
    files.reserve(listed.size());
    for (auto& picture : listed) files.push_back(std::move(picture.file));
    return files;
}

}  // namespace platform
