#include "cameras/PictureTileGrid.h"

#include "model/EtyModal.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/view/Color.h"
#include "ui/ImageUrlView.h"
#include "ui/StringCategory.h"
#include "ui/ViewCategory.h"

#include <cmath>

PictureTileGrid::PictureTileGrid(std::shared_ptr<platform::ScrollView> scrollView, platform::Size tileSize,
                                 double captionTop, int columns, int rows)
    : scrollView_(std::move(scrollView)),
      tileSize_(tileSize),
      captionTop_(captionTop),
      columns_(columns),
      rows_(rows) {
    scrollView_->setDelegate(this);
}

PictureTileGrid::~PictureTileGrid() {
    if (scrollView_->delegate() == this) scrollView_->setDelegate(nullptr);
}

int PictureTileGrid::pageAt(double offset, double extent) {
    if (extent <= 0) return 0;
    return static_cast<int>(std::floor(offset / extent - 1.0 / 3.0)) + 1;
}

int PictureTileGrid::pageCount() const {
    // Truncating division: no tiles still make one (empty) page.
    return (static_cast<int>(tiles_.size()) - 1) / tilesPerPage() + 1;
}

void PictureTileGrid::layOut(const std::vector<Tile>& tiles) {
    clear();
    for (const Tile& tile : tiles) {
        const int index = static_cast<int>(tiles_.size());
        tiles_.push_back(makeTile(index, tile));
        urls_.push_back(tile.url);
        if (tilesOnCards) {
            cards_.push_back(makeCard(*tiles_.back()));
            scrollView_->addSubview(cards_.back());
        }
        scrollView_->addSubview(tiles_.back());
    }
    sizeContent(static_cast<int>(tiles_.size()));
    rest();
}

void PictureTileGrid::clear() {
    ++generation_;
    for (const auto& tile : tiles_) tile->removeFromSuperview();
    for (const auto& card : cards_) card->removeFromSuperview();
    tiles_.clear();
    cards_.clear();
    urls_.clear();
}

void PictureTileGrid::rest() {
    currentPage_ = pageAt(restingOffset(), pageExtent());
    if (onPageRested) onPageRested(currentPage_);
    const platform::Rect shown = scrollView_->bounds();
    for (int index = 0; index < static_cast<int>(tiles_.size()); ++index)
        if (tiles_[size_t(index)]->frame().intersects(shown)) loadTile(index);
}

std::shared_ptr<ImageUrlView> PictureTileGrid::makeTile(int index, const Tile& tile) const {
    auto view = std::make_shared<ImageUrlView>(tileFrame(index));
    view->setUserInteractionEnabled(false);
    if (!tilesOnCards) {
        view->layer().setBorderWidth(1);
        view->layer().setBorderColor(platform::Color::white(1, 1));
    }
    view->addSubview(
        captionStyle.makeLabel(platform::Rect::make(0, captionTop_, tileSize_.width, captionStyle.height),
                               tile.caption.value_or("")));
    return view;
}

std::shared_ptr<platform::Label> PictureTileGrid::CaptionStyle::makeLabel(platform::Rect frame,
                                                                          const std::string& text) const {
    auto caption = std::make_shared<platform::Label>(frame);
    caption->setTextAlignment(platform::TextAlignment::Center);
    caption->setTextColor(colour);
    caption->setFont(font);
    caption->setNumberOfLines(lines);
    caption->setBackgroundColor(platform::Color::clear());
    caption->setText(text);
    return caption;
}

// A card a little larger than its tile on every side, and taller below it for the caption.
std::shared_ptr<platform::View> PictureTileGrid::makeCard(const ImageUrlView& tile) const {
    constexpr double kMargin = 4;
    const platform::Rect frame = tile.frame();
    auto card = std::make_shared<platform::View>(
        platform::Rect::make(frame.minX() - kMargin, frame.minY() - kMargin, frame.width() + 2 * kMargin,
                             frame.height() + 2 * kMargin + captionStyle.height));
    card->setBackgroundColor(platform::Color::white(1, 1));
    card->layer().setCornerRadius(kMargin);
    card->setClipsToBounds(true);
    return card;
}

void PictureTileGrid::loadTile(int index) {
    const auto& tile = tiles_[size_t(index)];
    if (tile->beenGetImage() || tile->isGetting()) return;
    const auto answer = [weak = weak_from_this(), generation = generation_, index](auto handle) {
        return [weak, generation, index, handle] {
            const auto self = weak.lock();
            if (self && self->generation_ == generation) (self.get()->*handle)(index);
        };
    };
    startLoad(index, answer(&PictureTileGrid::tileLoaded), answer(&PictureTileGrid::tileFailed));
}

void PictureTileGrid::startLoad(int index, std::function<void()> loaded, std::function<void()> failed) {
    const auto& tile = tiles_[size_t(index)];
    const auto& url = urls_[size_t(index)];
    if (!bypassesPictureCache) {
        EtyModal::proccessImgUrlView(tile, url, std::move(loaded), std::move(failed));
        return;
    }
    const auto escaped = url ? urlValue(*url) : std::nullopt;
    if (escaped)
        tile->setImageWithURL(*escaped, std::move(loaded), std::move(failed));
    else
        failed();
}

void PictureTileGrid::tileLoaded(int index) {
    auto picture = tiles_[size_t(index)]->image();
    // An answer without a picture leaves whatever the screen already holds for the tile.
    if (picture && onTileLoaded) onTileLoaded(index, std::const_pointer_cast<platform::Image>(picture));
    makeTappable(index);
}

void PictureTileGrid::tileFailed(int index) {
    if (!failedTileShowsErrorPicture) return;
    tiles_[size_t(index)]->setAttachImage(EtyModal::getErrImg(), false);
    makeTappable(index);
}

void PictureTileGrid::makeTappable(int index) {
    auto& tile = *tiles_[size_t(index)];
    tile.setTag(index);
    setTapActionDirect(tile, [weak = weak_from_this(), generation = generation_, index] {
        const auto self = weak.lock();
        if (self && self->generation_ == generation && self->onTileTapped) self->onTileTapped(index);
    });
}

void PictureTileGrid::scrollViewDidEndDragging(platform::ScrollView&, bool willDecelerate) {
    if (!willDecelerate) rest();
}
