/*
 * Lays out a picture grid under a bar with a cancel button, and reports choices through onChoose
 * and onCancel. The screen is its own table's data source: each row is a slice of pictures_, drawn
 * with thumbnails from one shared store. show() puts the screen in a new window and close() takes
 * it out again; both need the screen to be owned by a shared_ptr. Choosing or cancelling does not
 * close it here, which is left to the callbacks.
 */
#include "platform/services/AlbumScreen.h"

#include "platform/core/RunLoop.h"
#include "platform/services/AlbumRowCell.h"
#include "platform/services/AlbumThumbnailView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

const Color kBarColor = Color::white(0.97, 1);
const Color kHairlineColor = Color::white(0.78, 1);
const Color kTintColor{0, 0.48, 1, 1};
const Color kNoteColor = Color::white(0.55, 1);
constexpr double kCancelWidth = 64;
constexpr double kMessageMargin = 20;
constexpr double kMessageHeight = 56;
constexpr double kThumbnailScale = 2;  // pixels per point of a thumbnail, sharp on the phone's screen

std::shared_ptr<Label> makeLabel(Rect frame, const std::string& text, Font font, Color color) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    return label;
}

}  // namespace

// The View base is set up first because thumbnailSide() reads bounds() while thumbnails_ is
// initialised. Pixel sizes round up: a side of 122.33 points asks for 245 pixels. Subviews are
// added back to front, with the message last so that it lies over the grid.
AlbumScreen::AlbumScreen(std::vector<std::filesystem::path> pictures, const std::filesystem::path& userFolder)
    : View(Screen::mainBounds()),
      pictures_(std::move(pictures)),
      thumbnails_(int(std::ceil(thumbnailSide() * kThumbnailScale)), kKeptThumbnails) {
    setBackgroundColor(Color::white(1, 1));
    const double top = Screen::statusBarHeight() + kBarHeight;
    grid_ = std::make_shared<TableView>(Rect::make(0, top, bounds().width(), bounds().height() - top));
    grid_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // Taps belong to the single thumbnails, not to the row as a whole.
    grid_->setAllowsSelection(false);
    // A cell places its thumbnails one gap down, so side plus gap fits the row exactly.
    grid_->setRowHeight(thumbnailSide() + kGap);
    grid_->setDataSource(this);
    grid_->setDelegate(this);
    addSubview(grid_);
    buildBar(Screen::statusBarHeight());
    if (pictures_.empty()) buildEmptyNote(userFolder);
    message_ = makeLabel(Rect::make(kMessageMargin, bounds().height() - kMessageHeight - kMessageMargin,
                                    bounds().width() - 2 * kMessageMargin, kMessageHeight),
                         "", Font::systemFont(14), Color::white(1, 1));
    message_->setNumberOfLines(0);
    message_->setBackgroundColor(Color{0.08, 0.1, 0.13, 0.85});
    message_->layer().setCornerRadius(8);
    message_->setHidden(true);
    addSubview(message_);
}

AlbumScreen::~AlbumScreen() = default;

// The gaps lie only between columns, one fewer than the columns: 3 columns with gaps of 4 in a
// width of 320 would give (320 - 8) / 3 = 104.
double AlbumScreen::thumbnailSide() const {
    return (bounds().width() - (kColumns - 1) * kGap) / kColumns;
}

// The bar reaches up under the status bar, as a phone's screen bar does.
void AlbumScreen::buildBar(double top) {
    auto bar = std::make_shared<View>(Rect::make(0, 0, bounds().width(), top + kBarHeight));
    bar->setBackgroundColor(kBarColor);
    // Lies inside the bar's bottom edge; half a point is one pixel at two pixels per point.
    auto hairline = std::make_shared<View>(Rect::make(0, top + kBarHeight - 0.5, bounds().width(), 0.5));
    hairline->setBackgroundColor(kHairlineColor);
    bar->addSubview(hairline);
    // Inset by the button's width on both sides, so the title stays centred on the screen although
    // only the right side has a button.
    bar->addSubview(makeLabel(Rect::make(kCancelWidth, top, bounds().width() - 2 * kCancelWidth, kBarHeight),
                              kTitle, Font::boldSystemFont(17), Color::white(0.1, 1)));
    auto cancel =
        std::make_shared<Button>(Rect::make(bounds().width() - kCancelWidth, top, kCancelWidth, kBarHeight));
    cancel->setTitle(kCancelTitle);
    cancel->setTitleColor(kTintColor);
    cancel->setTitleFont(Font::systemFont(17));
    cancel->setBackTarget(true);  // Escape cancels
    // Captures a bare this, since shared_from_this() cannot be used while the constructor runs.
    // onCancel is looked up at the tap, so it may be set after construction.
    cancel->addTarget(this, ControlEventTouchUpInside, [this](Control&) {
        if (onCancel) onCancel();
    });
    bar->addSubview(cancel);
    addSubview(bar);
}

void AlbumScreen::buildEmptyNote(const std::filesystem::path& userFolder) {
    // The title ends 30 points above the middle and the note starts 24 above it, leaving 6 between
    // them.
    const double middle = bounds().height() / 2;
    addSubview(makeLabel(Rect::make(20, middle - 60, bounds().width() - 40, 30), kEmptyTitle,
                         Font::boldSystemFont(20), kNoteColor));
    auto note = makeLabel(Rect::make(30, middle - 24, bounds().width() - 60, 80), emptyMessage(userFolder),
                          Font::systemFont(14), kNoteColor);
    note->setNumberOfLines(0);
    addSubview(note);
}

std::string AlbumScreen::emptyMessage(const std::filesystem::path& userFolder) {
    return "放进“" + userFolder.string() + "”的图片会显示在这里";
}

std::string AlbumScreen::unreadableMessage(const std::filesystem::path& file) {
    return "“" + file.filename().string() + "”不是可以读取的图片";
}

std::shared_ptr<Window> AlbumScreen::show() {
    auto window = std::make_shared<Window>();
    setFrame(window->bounds());
    window->addSubview(shared_from_this());
    window->setHidden(false);
    // The first screen's thumbnails are asked for now, not when the next frame lays the grid out.
    window->layoutIfNeeded();
    return window;
}

void AlbumScreen::close() {
    // Makes a second call, or one before show(), do nothing.
    if (!superview()) return;
    // A tap on the screen may be what closes it: the screen outlives the tap.
    RunLoop::main().post([self = shared_from_this()] {});
    // Comes after the post because it may release the last other reference; the queued task's
    // capture then keeps the screen alive until the loop runs it.
    removeFromSuperview();
}

// The message stays up until the next thumbnail is chosen.
void AlbumScreen::showUnreadable(const std::filesystem::path& file) {
    message_->setText(unreadableMessage(file));
    message_->setHidden(false);
}

// Searches only the rows on screen, so a file scrolled out of view gives null. The cast relies on
// cellForRowAtIndexPath() making no other kind of cell. The pointer belongs to its cell, which may
// show another file once reused.
AlbumThumbnailView* AlbumScreen::thumbnailOf(const std::filesystem::path& file) const {
    for (TableViewCell* cell : grid_->visibleCells()) {
        for (const auto& thumbnail : static_cast<AlbumRowCell*>(cell)->thumbnailViews())
            if (thumbnail->file() == file && !thumbnail->isHidden()) return thumbnail.get();
    }
    return nullptr;
}

int AlbumScreen::numberOfRowsInSection(TableView&, int) {
    // Rounds up so a part-filled last row counts: 7 pictures in 3 columns give (7 + 2) / 3 = 3
    // rows, and no pictures give 0.
    return int((pictures_.size() + kColumns - 1) / kColumns);
}

std::shared_ptr<TableViewCell> AlbumScreen::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
    auto cell = std::static_pointer_cast<AlbumRowCell>(
        table.dequeueReusableCellWithIdentifier(AlbumRowCell::kReuseIdentifier));
    // A reused cell keeps its size and callback; only its files change below.
    if (!cell)
        cell = std::make_shared<AlbumRowCell>(kColumns, thumbnailSide(), kGap,
                                              [this](const std::filesystem::path& file) {
                                                  // Hidden before the callback runs, so a message that
                                                  // onChoose brings up through showUnreadable() stays
                                                  // visible.
                                                  message_->setHidden(true);
                                                  if (onChoose) onChoose(file);
                                              });
    const size_t first = size_t(indexPath.row) * kColumns;
    // The last row may be short: with 7 pictures in 3 columns, row 2 starts at 6 and holds min(3,
    // 1) = 1. The row must be below the reported count, or the unsigned subtraction would wrap.
    const size_t count = std::min<size_t>(kColumns, pictures_.size() - first);
    cell->showFiles(std::span(pictures_).subspan(first, count), thumbnails_);
    return cell;
}

}  // namespace platform
