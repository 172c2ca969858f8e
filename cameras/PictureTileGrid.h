#pragma once
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
class Image;
class Label;
class ScrollView;
class View;
}  // namespace platform
class ImageUrlView;

// Picture tiles of one size, each captioned, laid out in a scroll view a page (or screenful) of
// columns x rows at a time. A list may be long, so the grid costs what it shows: views are made only
// for the tiles on screen and a page beside it, and a tile that leaves gives its view to one that comes,
// as the user scrolls. Pictures are requested only for the tiles that show when scrolling comes to
// rest, whether it ends in a glide or in a finger lifted without momentum; each address once while the
// layout stands, its picture then shown by every tile that has that address, including tiles that come
// back. A tile takes taps once its load has been handled. The layouts differ only in where the tiles go
// (HorizontalTilePager, VerticalScreenfulGrid, PictureStrip).
class PictureTileGrid : public std::enable_shared_from_this<PictureTileGrid>,
                        private platform::ScrollViewDelegate {
public:
    struct Tile {
        std::optional<std::string> caption;
        std::optional<std::string> url;  // absent: the tile shows its error look at once
    };

    ~PictureTileGrid() override;
    PictureTileGrid(const PictureTileGrid&) = delete;
    PictureTileGrid& operator=(const PictureTileGrid&) = delete;

    // Replaces every tile with new ones, sizes the content and loads the tiles in view.
    void layOut(const std::vector<Tile>& tiles);
    // Removes every tile; answers still on their way for them are dropped.
    void clear();
    // The page at rest as the offset stands; tells onPageRested and loads every tile in view. An owner
    // that takes the scroll view's delegate for itself calls this when scrolling comes to rest.
    void rest();

    // Page of an offset along the scrolling axis: a third of a page or more into page k is page k + 1.
    static int pageAt(double offset, double extent);
    int currentPage() const { return currentPage_; }
    int pageCount() const;
    int tilesPerPage() const { return columns_ * rows_; }
    int tileCount() const { return static_cast<int>(tiles_.size()); }
    // The view of tile `index`; null while the tile is neither on screen nor beside it.
    std::shared_ptr<ImageUrlView> tileView(int index) const;
    // The views of the tiles the scroll view shows now, in tile order.
    std::vector<std::shared_ptr<ImageUrlView>> tilesInView() const;
    // The picture tile `index` shows, once its address's has come; null before.
    std::shared_ptr<const platform::Image> pictureOf(int index) const;
    // Tile views made for the present layout (each is reused as tiles come and go).
    int viewsMade() const { return viewsMade_; }
    platform::ScrollView& scrollView() const { return *scrollView_; }

    // The picture of tile `index` is in place (a cache hit included); it is never null.
    std::function<void(int index, std::shared_ptr<platform::Image> picture)> onTileLoaded;
    std::function<void(int index)> onTileTapped;
    std::function<void(int page)> onPageRested;
    // Each tile view as it is made, to give it a look of the screen's own that it keeps through reuse.
    std::function<void(ImageUrlView& view)> onTileViewMade;
    // A tile whose load failed shows the error picture and takes taps; otherwise it keeps its
    // failure look, takes no taps and is asked again at the next rest that shows it.
    bool failedTileShowsErrorPicture = false;
    // How the captions of tiles laid out from now on look; several lines need a taller box.
    struct CaptionStyle {
        platform::Font font = platform::Font::systemFont(12);
        double height = 20;
        int lines = 1;  // 0: as many as the text needs
        platform::Color colour = platform::Color::white(1, 1);

        // A centred caption of this look on a clear background.
        std::shared_ptr<platform::Label> makeLabel(platform::Rect frame, const std::string& text) const;
    };
    CaptionStyle captionStyle;
    // Tiles laid out from now on lie on white cards that hold their captions under the pictures,
    // instead of having a white border.
    bool tilesOnCards = false;
    // Pictures come straight from the network (the address percent-escaped), never from the picture
    // cache; a tile without an address fails at once.
    bool bypassesPictureCache = false;

protected:
    PictureTileGrid(std::shared_ptr<platform::ScrollView> scrollView, platform::Size tileSize,
                    double captionTop, int columns, int rows);

    // Where tile `index` goes, for the scroll view's size at the last layout (layoutSize).
    virtual platform::Rect tileFrame(int index) const = 0;
    // The tiles that may lie in `area`, as a range [first, last) the grid clips to its tiles; it may
    // hold some that do not.
    virtual std::pair<int, int> tilesAround(platform::Rect area) const = 0;
    // The shown area with a page on either side of it along the scrolling axis.
    virtual platform::Rect withNeighbours(platform::Rect shown) const = 0;
    // Sets the content size (and offset, where the layout starts over) for `count` tiles.
    virtual void sizeContent(int count) = 0;
    // Offset along the scrolling axis and the extent of one page.
    virtual double restingOffset() const = 0;
    virtual double pageExtent() const = 0;

    platform::Size tileSize() const { return tileSize_; }
    platform::Size layoutSize() const { return layoutSize_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // How far below a tile's top its caption's box ends.
    double captionBottom() const { return captionTop_ + captionStyle.height; }

private:
    // A tile with a view: on screen or beside it.
    struct ShownTile {
        std::shared_ptr<ImageUrlView> view;
        std::shared_ptr<platform::Label> caption;
        std::shared_ptr<platform::View> card;  // only for tiles on cards
        bool handled = false;                  // its picture, or its error picture, is in place
    };
    // What became of an address asked for in this layout; an address not asked for has none.
    struct Address {
        enum class Phase { Loading, Loaded, Failed } phase = Phase::Loading;
        const ImageUrlView* fetcher = nullptr;  // the view loading it
        std::shared_ptr<const platform::Image> picture;
    };

    void showTilesAround();
    void showTile(int index);
    void hideTile(std::map<int, ShownTile>::iterator shown);
    ShownTile makeTileView();
    std::shared_ptr<platform::View> makeCard() const;
    void placeTile(int index, ShownTile& tile);
    void showKnownPicture(int index, ShownTile& tile, const Address& address);
    void showPicture(int index, ShownTile& tile, std::shared_ptr<const platform::Image> picture);
    void showErrorPicture(ShownTile& tile);

    void loadTile(int index, ShownTile& tile);
    void startLoad(const std::shared_ptr<ImageUrlView>& view, int index);
    void tileLoaded(int index);
    void tileFailed(int index);
    void pictureShown(int index);
    void pictureInPlace(int index, ShownTile& tile);
    void tileTapped(const ImageUrlView& view) const;
    // Runs `handle` for the tile still showing in `view` under this layout, if any.
    std::function<void()> answerFor(int index, const ImageUrlView& view,
                                    void (PictureTileGrid::*handle)(int));
    // Every other tile with a view that has the address of tile `index`.
    std::vector<std::pair<int, ShownTile*>> othersWithAddressOf(int index);

    void scrollViewDidEndDragging(platform::ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override { rest(); }

    std::shared_ptr<platform::ScrollView> scrollView_;
    platform::Size tileSize_;
    double captionTop_;
    int columns_;
    int rows_;
    platform::Size layoutSize_;
    std::vector<Tile> tiles_;
    std::map<int, ShownTile> shown_;  // by tile index
    std::vector<ShownTile> spare_;    // views of tiles that left, hidden until another tile comes
    std::unordered_map<std::string, Address> addresses_;
    int viewsMade_ = 0;
    int currentPage_ = 0;
    int generation_ = 0;  // bumped by every layout and clear, so stale answers are recognised
};
