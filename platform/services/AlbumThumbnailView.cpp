/*
 * Fills one grid tile through a ticketed request: `showFile` asks the thumbnail store, and
 * `showThumbnail` takes the answer, whether it comes during the ask or later. A non-null `ticket_`
 * is what marks the tile as waiting. A tap passes on whichever file the tile holds at that moment,
 * so one tile can be reused for many files.
 */
#include "platform/services/AlbumThumbnailView.h"

#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/touch/TapGestureRecognizer.h"

namespace platform {

namespace {

const Color kWaitingTile = Color::white(0.9, 1);

}  // namespace

AlbumThumbnailView::AlbumThumbnailView(Rect frame) : ImageView(frame) {
    setContentMode(ContentMode::ScaleAspectFill);
    setClipsToBounds(true);
    setBackgroundColor(kWaitingTile);
    setUserInteractionEnabled(true);
    noPreview_ = std::make_shared<Label>(bounds());
    noPreview_->setText(kNoPreviewText);
    noPreview_->setFont(Font::systemFont(11));
    noPreview_->setTextColor(Color::white(0.45, 1));
    noPreview_->setTextAlignment(TextAlignment::Center);
    noPreview_->setBackgroundColor(Color::clear());
    noPreview_->setHidden(true);
    addSubview(noPreview_);
    addGestureRecognizer(std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) {
        if (onChoose && !file_.empty()) onChoose(file_);
    }));
}

void AlbumThumbnailView::showFile(const std::filesystem::path& file, AlbumThumbnails& thumbnails) {
    // Showing the same file again neither flickers nor asks twice. After `showNothing` the stored
    // path is empty, so the same file is asked for afresh.
    if (file == file_ && (image() || showsNoPreview() || isWaiting())) return;
    setHidden(false);
    file_ = file;
    setImage(nullptr);
    noPreview_->setHidden(true);
    // The ticket dies with this view or its next file, and with it the answer: `this` outlives both.
    ticket_ = nullptr;
    // For a kept thumbnail the callback runs inside `ask`, and the null then returned leaves the
    // tile not waiting.
    ticket_ =
        thumbnails.ask(file, [this](const std::shared_ptr<Image>& thumbnail) { showThumbnail(thumbnail); });
}

bool AlbumThumbnailView::showsNoPreview() const {
    return !noPreview_->isHidden();
}

void AlbumThumbnailView::showNothing() {
    ticket_ = nullptr;
    file_.clear();
    setImage(nullptr);
    setHidden(true);
}

void AlbumThumbnailView::showThumbnail(const std::shared_ptr<Image>& thumbnail) {
    ticket_ = nullptr;
    setImage(thumbnail);
    noPreview_->setHidden(thumbnail != nullptr);
}

}  // namespace platform
