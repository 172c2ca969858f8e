#pragma once
#include "cameras/PictureTileGrid.h"

// Tiles in rows of `columns`, each tile centred in a cell of the scroll view's width / columns by its
// height / rows, so `rows` rows make a screenful. Content that fits one screenful is one point taller
// than the view, so the grid can always be pulled; it always reaches below the last row's captions. The
// offset stays where it is across layouts.
class VerticalScreenfulGrid : public PictureTileGrid {
public:
    VerticalScreenfulGrid(std::shared_ptr<platform::ScrollView> scrollView, platform::Size tileSize,
                          double captionTop, int columns, int rows)
        : PictureTileGrid(std::move(scrollView), tileSize, captionTop, columns, rows) {}

private:
    platform::Size cellSize() const;
    platform::Rect tileFrame(int index) const override;
    std::pair<int, int> tilesAround(platform::Rect area) const override;
    platform::Rect withNeighbours(platform::Rect shown) const override;
    void sizeContent(int count) override;
    double restingOffset() const override;
    double pageExtent() const override;
};
