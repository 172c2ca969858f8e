/*
 * Turns a list of captioned picture tiles into a small pool of reused views and fetches their
 * pictures. Content moves run showTilesAround, which passes views from tiles that left, through a
 * spare list, to tiles that came; loading waits for rest, which layOut and the end of scrolling
 * both call. An address table shared by the tiles decides whether one fetches, waits as busy or
 * shows a picture already there. Answers return through answerFor, which drops stale ones. A
 * shared_ptr must own the grid, since answers and taps reach it through weak_from_this.
 */
#include "cameras/PictureTileGrid.h"

#include "model/EtyModal.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/view/Color.h"
#include "ui/ImageBusyLayer.h"
#include "ui/ImageUrlView.h"
#include "ui/StringCategory.h"
#include "ui/ViewCategory.h"

#include <algorithm>
#include <cmath>

PictureTileGrid::PictureTileGrid(std::shared_ptr<platform::ScrollView> scrollView, platform::Size tileSize,
                                 double captionTop, int columns, int rows)
    : scrollView_(std::move(scrollView)),
      tileSize_(tileSize),
      captionTop_(captionTop),
      columns_(columns),
      rows_(rows) {
    scrollView_->setDelegate(this);
    // Every move of the content, a finger's or the code's, brings the views the tiles then need.
    scrollView_->addContentOffsetObserver(this, [this](platform::Point) { showTilesAround(); });
}

// The observer holds a bare `this`, so it has to go before the grid does. The delegate is reset
// only if it is still this grid, because an owner may have put its own there.
PictureTileGrid::~PictureTileGrid() {
    scrollView_->removeContentOffsetObservers(this);
    if (scrollView_->delegate() == this) scrollView_->setDelegate(nullptr);
}

// With an extent of 300, an offset of 90 gives floor(0.30 - 0.33) + 1 = 0 and an offset of 150
// gives floor(0.50 - 0.33) + 1 = 1. An extent of zero or less counts as page 0, which avoids the
// division.
int PictureTileGrid::pageAt(double offset, double extent) {
    if (extent <= 0) return 0;
    return static_cast<int>(std::floor(offset / extent - 1.0 / 3.0)) + 1;
}

int PictureTileGrid::pageCount() const {
    // Truncating division: no tiles still make one (empty) page.
    return (tileCount() - 1) / tilesPerPage() + 1;
}

std::shared_ptr<ImageUrlView> PictureTileGrid::tileView(int index) const {
    const auto shown = shown_.find(index);
    return shown == shown_.end() ? nullptr : shown->second.view;
}

std::vector<std::shared_ptr<ImageUrlView>> PictureTileGrid::tilesInView() const {
    std::vector<std::shared_ptr<ImageUrlView>> views;
    const platform::Rect area = scrollView_->bounds();
    for (const auto& [index, tile] : shown_)
        if (tile.view->frame().intersects(area)) views.push_back(tile.view);
    return views;
}

// Asks the address table, not the view, so a tile that has no view at the moment can answer too.
std::shared_ptr<const platform::Image> PictureTileGrid::pictureOf(int index) const {
    if (index < 0 || index >= tileCount()) return nullptr;
    const auto& url = tiles_[size_t(index)].url;
    const auto known = url ? addresses_.find(*url) : addresses_.end();
    if (known == addresses_.end() || known->second.phase != Address::Phase::Loaded) return nullptr;
    return known->second.picture;
}

// The order matters: clear makes old answers stale, and tiles_ and layoutSize_ are set before
// sizeContent, because a layout reads the size there and a moved offset brings showTilesAround.
void PictureTileGrid::layOut(const std::vector<Tile>& tiles) {
    clear();
    tiles_ = tiles;
    layoutSize_ = scrollView_->frame().size;
    sizeContent(tileCount());
    rest();
}

// Only the views there are go, so leaving a long list costs what it showed.
void PictureTileGrid::clear() {
    ++generation_;
    const auto removeViews = [](const ShownTile& tile) {
        tile.view->removeFromSuperview();
        if (tile.card) tile.card->removeFromSuperview();
    };
    for (const auto& [index, tile] : shown_) removeViews(tile);
    for (const auto& tile : spare_) removeViews(tile);
    shown_.clear();
    spare_.clear();
    tiles_.clear();
    addresses_.clear();
    viewsMade_ = 0;
}

void PictureTileGrid::rest() {
    showTilesAround();  // the scroll view may have changed size since the last move
    currentPage_ = pageAt(restingOffset(), pageExtent());
    if (onPageRested) onPageRested(currentPage_);
    const platform::Rect area = scrollView_->bounds();
    // The indexes are copied and each is looked up again, so the loop survives if starting a load
    // leads to a callback that changes shown_.
    std::vector<int> inView;
    for (const auto& [index, tile] : shown_)
        if (tile.view->frame().intersects(area)) inView.push_back(index);
    for (const int index : inView) {
        const auto shown = shown_.find(index);
        if (shown != shown_.end()) loadTile(index, shown->second);
    }
}

// Tiles that left give up their views first, so that the tiles coming take them.
void PictureTileGrid::showTilesAround() {
    if (tiles_.empty()) return;
    const platform::Rect area = withNeighbours(scrollView_->bounds());
    for (auto shown = shown_.begin(); shown != shown_.end();) {
        // hideTile erases this entry, so the next iterator is taken beforehand; erasing from a
        // std::map leaves the others valid.
        const auto next = std::next(shown);
        if (!tileFrame(shown->first).intersects(area)) hideTile(shown);
        shown = next;
    }
    // The range may name too many tiles, so it is clipped and each frame is tested. With 10 tiles,
    // [-2, 14) becomes 0 to 9.
    const auto [first, last] = tilesAround(area);
    for (int index = std::max(first, 0); index < std::min(last, tileCount()); ++index)
        if (!shown_.contains(index) && tileFrame(index).intersects(area)) showTile(index);
}

void PictureTileGrid::showTile(int index) {
    ShownTile tile;
    if (spare_.empty()) {
        tile = makeTileView();
    } else {
        tile = std::move(spare_.back());
        spare_.pop_back();
    }
    placeTile(index, tile);
    // The tile goes into shown_ before its picture is started, since answers look it up there.
    auto& placed = shown_.emplace(index, std::move(tile)).first->second;
    const auto& url = tiles_[size_t(index)].url;
    const auto known = url ? addresses_.find(*url) : addresses_.end();
    if (known != addresses_.end()) showKnownPicture(index, placed, known->second);
}

// The view stops whatever it was loading; an address it was fetching is asked for again at the next
// rest that shows it.
void PictureTileGrid::hideTile(std::map<int, ShownTile>::iterator shown) {
    ShownTile& tile = shown->second;
    const auto& url = tiles_[size_t(shown->first)].url;
    // Only the fetching view may remove the entry. Left behind as Loading, it would make loadTile
    // skip this address while the layout stands; a Loaded or Failed entry is kept for when the
    // tile comes back.
    const auto known = url ? addresses_.find(*url) : addresses_.end();
    if (known != addresses_.end() && known->second.fetcher == tile.view.get() &&
        known->second.phase == Address::Phase::Loading)
        addresses_.erase(known);
    if (tile.view->isGetting()) tile.view->setAttachImage(nullptr, false);
    tile.view->setHidden(true);
    if (tile.card) tile.card->setHidden(true);
    spare_.push_back(std::move(tile));
    shown_.erase(shown);
}

PictureTileGrid::ShownTile PictureTileGrid::makeTileView() {
    ShownTile tile;
    tile.view = std::make_shared<ImageUrlView>(platform::Rect{{0, 0}, tileSize_});
    auto& view = *tile.view;
    view.setUserInteractionEnabled(false);
    if (!tilesOnCards) {
        view.layer().setBorderWidth(1);
        view.layer().setBorderColor(platform::Color::white(1, 1));
    }
    tile.caption = captionStyle.makeLabel(
        platform::Rect::make(0, captionTop_, tileSize_.width, captionStyle.height), "");
    view.addSubview(tile.caption);
    // The view is held weakly, since a strong pointer in its own tap action would keep it alive.
    // No index is captured, as the view will serve other tiles; tileTapped reads it from the tag.
    setTapActionDirect(view, [weak = weak_from_this(), shownIn = std::weak_ptr(tile.view)] {
        const auto self = weak.lock();
        const auto tapped = shownIn.lock();
        if (self && tapped) self->tileTapped(*tapped);
    });
    // Called after the default border is set, so the look given here wins, as PictureStrip's thin
    // frame does.
    if (onTileViewMade) onTileViewMade(view);
    if (tilesOnCards) {
        tile.card = makeCard();
        scrollView_->addSubview(tile.card);
    }
    scrollView_->addSubview(tile.view);
    ++viewsMade_;
    return tile;
}

// A card a little larger than its tile on every side, and taller below it for the caption.
std::shared_ptr<platform::View> PictureTileGrid::makeCard() const {
    auto card = std::make_shared<platform::View>();
    card->setBackgroundColor(platform::Color::white(1, 1));
    card->layer().setCornerRadius(4);
    card->setClipsToBounds(true);
    return card;
}

// A view taken from another tile looks as a new one until its own picture comes.
void PictureTileGrid::placeTile(int index, ShownTile& tile) {
    constexpr double kCardMargin = 4;
    auto& view = *tile.view;
    const platform::Rect frame = tileFrame(index);
    view.setFrame(frame);
    view.setTag(index);
    view.setHidden(false);
    view.setUserInteractionEnabled(false);
    view.setImage(nullptr);
    view.setBeenGetImage(false);
    view.setProccessDone();
    view.proccessingBackView().lbError().setHidden(true);
    tile.caption->setText(tiles_[size_t(index)].caption.value_or(""));
    tile.handled = false;
    if (!tile.card) return;
    // For a 100 x 80 tile at (10, 10) and a caption height of 20, the card starts at (6, 6) and is
    // 108 wide and 80 + 8 + 20 = 108 high.
    tile.card->setFrame(platform::Rect::make(frame.minX() - kCardMargin, frame.minY() - kCardMargin,
                                             frame.width() + 2 * kCardMargin,
                                             frame.height() + 2 * kCardMargin + captionStyle.height));
    tile.card->setHidden(false);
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

void PictureTileGrid::showKnownPicture(int index, ShownTile& tile, const Address& address) {
    switch (address.phase) {
        case Address::Phase::Loaded:
            return showPicture(index, tile, address.picture);
        case Address::Phase::Failed:
            return showErrorPicture(tile);
        case Address::Phase::Loading:
            tile.view->setProccessing();  // busy, as the tile fetching it is
            return;
    }
}

// A picture already fetched is fitted to the view off the main thread, as one from the cache is.
void PictureTileGrid::showPicture(int index, ShownTile& tile,
                                  std::shared_ptr<const platform::Image> picture) {
    if (!picture) return pictureInPlace(index, tile);
    tile.view->setProccessing();
    tile.view->setImageFittingInBackground(std::const_pointer_cast<platform::Image>(std::move(picture)),
                                           answerFor(index, *tile.view, &PictureTileGrid::pictureShown));
}

void PictureTileGrid::showErrorPicture(ShownTile& tile) {
    tile.view->setAttachImage(EtyModal::getErrImg(), false);
    tile.handled = true;
    tile.view->setUserInteractionEnabled(true);
}

void PictureTileGrid::loadTile(int index, ShownTile& tile) {
    if (tile.handled || tile.view->isGetting()) return;
    if (const auto& url = tiles_[size_t(index)].url) {
        if (addresses_.contains(*url)) return;  // another tile is fetching it
        // Recorded before the load starts, because a failure may be answered inside startLoad;
        // written afterwards, Loading would overwrite that result and block further requests.
        addresses_[*url] = {Address::Phase::Loading, tile.view.get(), nullptr};
    }
    startLoad(tile.view, index);
}

void PictureTileGrid::startLoad(const std::shared_ptr<ImageUrlView>& view, int index) {
    auto loaded = answerFor(index, *view, &PictureTileGrid::tileLoaded);
    auto failed = answerFor(index, *view, &PictureTileGrid::tileFailed);
    const auto& url = tiles_[size_t(index)].url;
    if (!bypassesPictureCache) {
        EtyModal::proccessImgUrlView(view, url, std::move(loaded), std::move(failed));
        return;
    }
    const auto escaped = url ? urlValue(*url) : std::nullopt;
    if (escaped)
        view->setImageWithURL(*escaped, std::move(loaded), std::move(failed));
    else
        failed();
}

// The address's picture is kept for every tile that has it, those beside the screen included.
void PictureTileGrid::tileLoaded(int index) {
    ShownTile& tile = shown_.at(index);
    const auto picture = tile.view->image();
    if (const auto& url = tiles_[size_t(index)].url) {
        addresses_[*url] = {Address::Phase::Loaded, nullptr, picture};
        for (const auto& [other, otherTile] : othersWithAddressOf(index))
            if (!otherTile->handled) showPicture(other, *otherTile, picture);
    }
    pictureInPlace(index, tile);
}

// With error pictures on, the address stays Failed until the next layout or clear, so it is not
// requested again. Otherwise the entry goes and the waiting tiles swap their busy state for the
// error state, with handled still false.
void PictureTileGrid::tileFailed(int index) {
    ShownTile& tile = shown_.at(index);
    const auto& url = tiles_[size_t(index)].url;
    const auto others = othersWithAddressOf(index);
    if (failedTileShowsErrorPicture) {
        if (url) addresses_[*url] = {Address::Phase::Failed, nullptr, nullptr};
        showErrorPicture(tile);
        for (const auto& other : others) showErrorPicture(*other.second);
        return;
    }
    if (url) addresses_.erase(*url);  // asked again at the next rest
    for (const auto& other : others) {
        if (other.second->handled) continue;
        other.second->view->setProccessDone();
        other.second->view->setProccessingWithErr();
    }
}

void PictureTileGrid::pictureShown(int index) {
    pictureInPlace(index, shown_.at(index));
}

// handled is set before onTileLoaded runs, so the owner is told of a tile that already takes taps.
void PictureTileGrid::pictureInPlace(int index, ShownTile& tile) {
    tile.handled = true;
    tile.view->setUserInteractionEnabled(true);
    // An answer without a picture leaves whatever the screen already holds for the tile.
    if (const auto picture = tile.view->image(); picture && onTileLoaded)
        onTileLoaded(index, std::const_pointer_cast<platform::Image>(picture));
}

// The tag alone is not enough: a spare view keeps the tag of its old tile, which another view may
// show by now, so the view itself is compared too.
void PictureTileGrid::tileTapped(const ImageUrlView& view) const {
    const int index = view.tag();
    const auto shown = shown_.find(index);
    if (shown == shown_.end() || shown->second.view.get() != &view || !shown->second.handled) return;
    if (onTileTapped) onTileTapped(index);
}

// If tile 3 loads in view A, scrolls away and A goes to tile 9, the answer for tile 3 finds no
// tile 3, or finds it in view B, and does nothing. The view pointer is only compared, never
// dereferenced, so it may outlive the view.
std::function<void()> PictureTileGrid::answerFor(int index, const ImageUrlView& view,
                                                 void (PictureTileGrid::*handle)(int)) {
    return [weak = weak_from_this(), generation = generation_, index, view = &view, handle] {
        const auto self = weak.lock();
        if (!self || self->generation_ != generation) return;
        const auto shown = self->shown_.find(index);
        if (shown != self->shown_.end() && shown->second.view.get() == view) (self.get()->*handle)(index);
    };
}

// Two absent addresses would compare equal, so a tile without one returns early. The pointers hold
// only while those entries stay in shown_.
std::vector<std::pair<int, PictureTileGrid::ShownTile*>> PictureTileGrid::othersWithAddressOf(int index) {
    std::vector<std::pair<int, ShownTile*>> others;
    const auto& url = tiles_[size_t(index)].url;
    if (!url) return others;
    for (auto& [other, tile] : shown_)
        if (other != index && tiles_[size_t(other)].url == url) others.emplace_back(other, &tile);
    return others;
}

// A drag that ends with momentum is left to scrollViewDidEndDecelerating, so nothing loads for
// tiles that only glide past.
void PictureTileGrid::scrollViewDidEndDragging(platform::ScrollView&, bool willDecelerate) {
    if (!willDecelerate) rest();
}
