#pragma once
#include <cstddef>
#include <filesystem>
#include <vector>

namespace platform {

// The pictures the picture chooser offers: the files of the user's pictures folder and of the app's
// saved-photos album that are named as pictures, newest first.
namespace AlbumPictures {

// Longer than any photo a phone or camera writes: such a file is refused unread, as no picture, so a huge
// file in the folder costs neither the memory nor the time to read it.
inline constexpr std::size_t kMaxFileLength = 64 * 1024 * 1024;

// XDG_PICTURES_DIR when it is set, else ~/Pictures.
std::filesystem::path userFolder();
// Newest first by the time they were written; files written in the same instant by name. A folder that
// is missing or cannot be read adds nothing.
std::vector<std::filesystem::path> newestFirst();

}  // namespace AlbumPictures

}  // namespace platform
