#pragma once
#include "platform/ui/scroll/TableViewCell.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class AlbumThumbnailView;
class AlbumThumbnails;

// One row of the chooser's grid: `columns` thumbnails of `side` points, `gap` points apart and below
// a gap of their own.
class AlbumRowCell : public TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AlbumRow";

    AlbumRowCell(int columns, double side, double gap,
                 std::function<void(const std::filesystem::path&)> onChoose);

    // The row's files, left to right; places past them show nothing.
    void showFiles(std::span<const std::filesystem::path> files, AlbumThumbnails& thumbnails);
    const std::vector<std::shared_ptr<AlbumThumbnailView>>& thumbnailViews() const { return thumbnails_; }

private:
    std::vector<std::shared_ptr<AlbumThumbnailView>> thumbnails_;
};

}  // namespace platform
