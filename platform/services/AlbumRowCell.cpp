/*
 * Builds a fixed row of thumbnail views once, then refills them whenever the cell is given another
 * row. The callback is set only at construction, so it has to suit whichever files come later.
 */
#include "platform/services/AlbumRowCell.h"

#include "platform/services/AlbumThumbnailView.h"

namespace platform {

AlbumRowCell::AlbumRowCell(int columns, double side, double gap,
                           std::function<void(const std::filesystem::path&)> onChoose)
    : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(TableViewCellSelectionStyle::None);
    for (int column = 0; column < columns; ++column) {
        // With side 100 and gap 4, column 2 starts at x = 208.
        auto thumbnail =
            std::make_shared<AlbumThumbnailView>(Rect::make(column * (side + gap), gap, side, side));
        thumbnail->onChoose = onChoose;
        contentView().addSubview(thumbnail);
        thumbnails_.push_back(std::move(thumbnail));
    }
}

void AlbumRowCell::showFiles(std::span<const std::filesystem::path> files, AlbumThumbnails& thumbnails) {
    for (size_t column = 0; column < thumbnails_.size(); ++column) {
        // Places past the end are cleared, as a reused cell may have held a fuller row.
        if (column < files.size())
            thumbnails_[column]->showFile(files[column], thumbnails);
        else
            thumbnails_[column]->showNothing();
    }
}

}  // namespace platform
