#pragma once
#include "cameras/PictureTileGrid.h"

// Tiles in pages side by side, columns x rows on each page, left to right then top to bottom within
// a page; the scroll view's frame is one page. Rows keep 10 points apart from the bottom edge.
class HorizontalTilePager : public PictureTileGrid {
public:
    HorizontalTilePager(std::shared_ptr<platform::ScrollView> scrollView, platform::Size tileSize,
                        double captionTop, int columns, int rows)
        : PictureTileGrid(std::move(scrollView), tileSize, captionTop, columns, rows) {}

protected:
    platform::Rect tileFrame(int index) const override;
    // A new list starts at its first page.
    void sizeContent(int count) override;

private:
    std::pair<int, int> tilesAround(platform::Rect area) const override;
    platform::Rect withNeighbours(platform::Rect shown) const override;
    double restingOffset() const override;
    double pageExtent() const override;
};
