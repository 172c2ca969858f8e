#include "events/DroppedPhotos.h"

#include "events/ReportPhotos.h"
#include "platform/services/ImagePicker.h"

#include <algorithm>

using namespace platform;

namespace {

// A drop of a whole folder still fits the message box: beyond these names the rest are counted.
constexpr size_t kNamedFiles = 3;

// The files' names a line each, quoted as the chooser quotes a name, then what is said of them; past
// kNamedFiles names the files are counted.
std::string saidOf(const std::vector<std::filesystem::path>& files, const std::string& said) {
    std::string text;
    for (size_t index = 0; index < files.size() && index < kNamedFiles; ++index)
        text += "“" + files[index].filename().string() + "”\n";
    if (files.size() > kNamedFiles) text += "等" + std::to_string(files.size()) + "个文件";
    return text + said;
}

bool holds(const std::vector<std::filesystem::path>& files, const std::filesystem::path& file) {
    return std::ranges::find(files, file) != files.end();
}

}  // namespace

DroppedPhotos::DroppedPhotos(std::vector<std::filesystem::path> files) : files_(std::move(files)) {}

void DroppedPhotos::read(size_t room) {
    size_t pictures = 0;
    for (const auto& file : files_) {
        if (pictures == room) break;
        auto picture = ReportPhotos::limited(ImagePicker::readPictureFile(file));
        if (picture) ++pictures;
        read_.push_back({file, std::move(picture)});
    }
}

std::string DroppedPhotos::placeInto(std::vector<std::shared_ptr<Image>>& photos, int index) {
    for (const auto& [file, picture] : read_) {
        if (!picture) continue;
        const bool replaces = index >= 0 && size_t(index) < photos.size();
        if (!replaces && photos.size() >= size_t(ReportPhotos::kMaxPhotos)) break;  // no slot is left
        if (replaces)
            photos[size_t(index)] = picture;
        else
            photos.push_back(picture);
        index = -1;
        taken_.push_back(file);
    }
    return leftOverMessage();
}

// The files without a slot first, then those that are no pictures, each in the order dropped.
std::string DroppedPhotos::leftOverMessage() const {
    static_assert(ReportPhotos::kMaxPhotos == 3, "the message names the most photos a report takes");
    std::vector<std::filesystem::path> noRoom, noPicture;
    for (const auto& file : files_) {
        const auto found = std::ranges::find(read_, file, &Read::file);
        if (found != read_.end() && !found->picture)
            noPicture.push_back(file);
        else if (!holds(taken_, file))
            noRoom.push_back(file);
    }
    std::string message;
    if (!noRoom.empty()) message = saidOf(noRoom, "没有放入，最多三张照片");
    if (!noPicture.empty())
        message += (message.empty() ? "" : "\n") + saidOf(noPicture, "不是可以读取的图片");
    return message;
}
