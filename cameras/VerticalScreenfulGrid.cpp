/*
 * Places tiles in a vertically scrolling grid, tells which tile indices a stretch of content may
 * touch, and sets the content height. Frames, index ranges and height all derive from the cell
 * size, which is computed from the current layout size at each call, so they stay consistent when
 * the view is resized.
 */
#include "cameras/VerticalScreenfulGrid.h"

#include "platform/ui/scroll/ScrollView.h"

#include <algorithm>
#include <cmath>

platform::Size VerticalScreenfulGrid::cellSize() const {
    const platform::Size frame = layoutSize();
    return {float(frame.width / columns()), float(frame.height / rows())};
}

// With 3 columns, cells of 100 by 100 and tiles of 80 by 60, index 4 is column 1, row 1: x = 10 +
// 100 = 110, y = 20 + 100 - 2 = 118.
platform::Rect VerticalScreenfulGrid::tileFrame(int index) const {
    const platform::Size cell = cellSize();
    const int column = index % columns();
    const int row = index / columns();
    return platform::Rect::make((cell.width - tileSize().width) * 0.5 + cell.width * column,
                                (cell.height - tileSize().height) * 0.5 + cell.height * row - 2,
                                tileSize().width, tileSize().height);
}

// A tile may stand out of its cell a little, so a row more on either side is looked at.
std::pair<int, int> VerticalScreenfulGrid::tilesAround(platform::Rect area) const {
    const double rowHeight = cellSize().height;
    // Without a height there are no rows to divide by; the empty range stands for no tiles.
    if (rowHeight <= 0) return {0, 0};
    const auto firstRow = static_cast<int>(std::floor(area.minY() / rowHeight)) - 1;
    const auto lastRow = static_cast<int>(std::floor(area.maxY() / rowHeight)) + 1;
    // The end is exclusive, and neither end is clamped to the existing tiles: at the top firstRow
    // is -1, giving a negative start.
    return {firstRow * columns(), (lastRow + 1) * columns()};
}

platform::Rect VerticalScreenfulGrid::withNeighbours(platform::Rect shown) const {
    const double screenful = layoutSize().height;
    return platform::Rect::make(shown.minX(), shown.minY() - screenful, shown.width(),
                                shown.height() + 2 * screenful);
}

void VerticalScreenfulGrid::sizeContent(int count) {
    const platform::Size frame = layoutSize();
    const int lastRow = (count - 1) / columns();  // truncating: no tiles give row 0
    // With 3 columns and 4 rows, 12 tiles end in row 3 and 3 / 4 = 0 fits; a 13th starts row 4, so
    // the height becomes 5 cells.
    const bool spillsOverOneScreenful = lastRow / rows() != 0;
    const double rowsHeight = spillsOverOneScreenful ? (lastRow + 1) * cellSize().height : frame.height + 1;
    const double lastCaptionBottom = count > 0 ? tileFrame(count - 1).minY() + captionBottom() : 0;
    scrollView().setContentSize({frame.width, std::max(rowsHeight, lastCaptionBottom)});
}

double VerticalScreenfulGrid::restingOffset() const {
    return scrollView().contentOffset().y;
}

double VerticalScreenfulGrid::pageExtent() const {
    return scrollView().frame().height();
}
