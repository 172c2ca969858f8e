#include "cameras/VerticalScreenfulGrid.h"

#include "platform/ui/scroll/ScrollView.h"

platform::Size VerticalScreenfulGrid::cellSize() const {
    const platform::Size frame = scrollView().frame().size;
    return {float(frame.width / columns()), float(frame.height / rows())};
}

platform::Rect VerticalScreenfulGrid::tileFrame(int index) const {
    const platform::Size cell = cellSize();
    const int column = index % columns();
    const int row = index / columns();
    return platform::Rect::make((cell.width - tileSize().width) * 0.5 + cell.width * column,
                                (cell.height - tileSize().height) * 0.5 + cell.height * row - 2,
                                tileSize().width, tileSize().height);
}

void VerticalScreenfulGrid::sizeContent(int count) {
    const platform::Size frame = scrollView().frame().size;
    const int lastRow = (count - 1) / columns();  // truncating: no tiles give row 0
    const bool spillsOverOneScreenful = lastRow / rows() != 0;
    scrollView().setContentSize(
        {frame.width, spillsOverOneScreenful ? (lastRow + 1) * cellSize().height : frame.height + 1});
}

double VerticalScreenfulGrid::restingOffset() const {
    return scrollView().contentOffset().y;
}

double VerticalScreenfulGrid::pageExtent() const {
    return scrollView().frame().height();
}
