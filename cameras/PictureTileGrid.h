#pragma once
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Image;
class Label;
class ScrollView;
class View;
}  // namespace platform
class ImageUrlView;

// Picture tiles of one size, each captioned, laid out in a scroll view a page (or screenful) of
// columns x rows at a time. Pictures are requested only for the tiles that show when scrolling comes
// to rest, whether it ends in a glide or in a finger lifted without momentum, and a tile that has its
// picture or is loading it is never asked again while the layout stands. A tile takes taps once its
// load has been handled. The two layouts differ only in where the tiles go (HorizontalTilePager,
// VerticalScreenfulGrid).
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
    // The page at rest as the offset stands; tells onPageRested and loads every tile in view.
    void rest();

    // Page of an offset along the scrolling axis: a third of a page or more into page k is page k + 1.
    static int pageAt(double offset, double extent);
    int currentPage() const { return currentPage_; }
    int pageCount() const;
    int tilesPerPage() const { return columns_ * rows_; }
    const std::vector<std::shared_ptr<ImageUrlView>>& tiles() const { return tiles_; }
    platform::ScrollView& scrollView() const { return *scrollView_; }

    // The picture of tile `index` is in place (a cache hit included); it is never null.
    std::function<void(int index, std::shared_ptr<platform::Image> picture)> onTileLoaded;
    std::function<void(int index)> onTileTapped;
    std::function<void(int page)> onPageRested;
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

    virtual platform::Rect tileFrame(int index) const = 0;
    // Sets the content size (and offset, where the layout starts over) for `count` tiles.
    virtual void sizeContent(int count) = 0;
    // Offset along the scrolling axis and the extent of one page.
    virtual double restingOffset() const = 0;
    virtual double pageExtent() const = 0;

    platform::Size tileSize() const { return tileSize_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }

private:
    std::shared_ptr<ImageUrlView> makeTile(int index, const Tile& tile) const;
    std::shared_ptr<platform::View> makeCard(const ImageUrlView& tile) const;
    void startLoad(int index, std::function<void()> loaded, std::function<void()> failed);
    void loadTile(int index);
    void tileLoaded(int index);
    void tileFailed(int index);
    void makeTappable(int index);

    void scrollViewDidEndDragging(platform::ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override { rest(); }

    std::shared_ptr<platform::ScrollView> scrollView_;
    platform::Size tileSize_;
    double captionTop_;
    int columns_;
    int rows_;
    std::vector<std::shared_ptr<ImageUrlView>> tiles_;
    std::vector<std::shared_ptr<platform::View>> cards_;
    std::vector<std::optional<std::string>> urls_;
    int currentPage_ = 0;
    int generation_ = 0;  // bumped by every layout and clear, so stale answers are recognised
};
