#pragma once
#include "platform/services/AlbumThumbnails.h"
#include "platform/ui/controls/ImageView.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace platform {

class Label;

// One picture of the chooser's grid: its thumbnail once decoded, a grey tile until then, and a note in
// place of the thumbnail for a file that is no picture. A tap chooses the picture.
class AlbumThumbnailView : public ImageView {
public:
    static constexpr const char* kNoPreviewText = "无法预览";

    explicit AlbumThumbnailView(Rect frame);

    // Shows this file, dropping the thumbnail asked for the file shown before.
    void showFile(const std::filesystem::path& file, AlbumThumbnails& thumbnails);
    // Shows nothing (a grid's last row may be short).
    void showNothing();
    const std::filesystem::path& file() const { return file_; }
    bool isWaiting() const { return ticket_ != nullptr; }  // for its thumbnail
    bool showsNoPreview() const;

    std::function<void(const std::filesystem::path&)> onChoose;

private:
    void showThumbnail(const std::shared_ptr<Image>& thumbnail);

    std::filesystem::path file_;
    AlbumThumbnails::Ticket ticket_;  // the thumbnail on its way
    std::shared_ptr<Label> noPreview_;
};

}  // namespace platform
