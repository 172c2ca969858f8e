/*
 * Supplies the geometry of a sideways pager to the tile grid it derives from: where a tile stands,
 * how wide the content is, and which tile indices an area or its neighbouring pages cover.
 */
#include "cameras/HorizontalTilePager.h"

#include "platform/ui/scroll/ScrollView.h"

#include <cmath>

platform::Rect HorizontalTilePager::tileFrame(int index) const {
    const platform::Size page = layoutSize();
    const double columnWidth = page.width / columns();
    const double rowPitch = page.height / rows() - 10;
    // With 2 columns and 3 rows, index 7 lands on page 1, column 1, row 0: 7 / 6, 7 % 2 and 7 % 6
    // / 2.
    const int pageIndex = index / tilesPerPage();
    const int column = index % columns();
    const int row = index % tilesPerPage() / columns();
    return platform::Rect::make(
        (columnWidth - tileSize().width) * 0.5 + columnWidth * column + pageIndex * page.width,
        (rowPitch - tileSize().height) * 0.5 + rowPitch * row - 2, tileSize().width, tileSize().height);
}

void HorizontalTilePager::sizeContent(int) {
    const platform::Size page = layoutSize();
    scrollView().setContentSize({pageCount() * page.width, page.height});
    scrollView().setContentOffset({0, 0}, false);
}

// Every tile lies within its page's width.
std::pair<int, int> HorizontalTilePager::tilesAround(platform::Rect area) const {
    const double width = layoutSize().width;
    if (width <= 0) return {0, 0};
    const auto firstPage = static_cast<int>(std::floor(area.minX() / width));
    const auto lastPage = static_cast<int>(std::floor(area.maxX() / width));
    // The end is exclusive and the range is not cut to the list: x from 320 to 639 on 320-point
    // pages of six gives {6, 12}.
    return {firstPage * tilesPerPage(), (lastPage + 1) * tilesPerPage()};
}

platform::Rect HorizontalTilePager::withNeighbours(platform::Rect shown) const {
    const double page = layoutSize().width;
    return platform::Rect::make(shown.minX() - page, shown.minY(), shown.width() + 2 * page, shown.height());
}

double HorizontalTilePager::restingOffset() const {
    return scrollView().contentOffset().x;
}

double HorizontalTilePager::pageExtent() const {
    return scrollView().frame().width();
}
