#include "cameras/HorizontalTilePager.h"

#include "platform/ui/scroll/ScrollView.h"

platform::Rect HorizontalTilePager::tileFrame(int index) const {
    const platform::Size page = scrollView().frame().size;
    const double columnWidth = page.width / columns();
    const double rowPitch = page.height / rows() - 10;
    const int pageIndex = index / tilesPerPage();
    const int column = index % columns();
    const int row = index % tilesPerPage() / columns();
    return platform::Rect::make(
        (columnWidth - tileSize().width) * 0.5 + columnWidth * column + pageIndex * page.width,
        (rowPitch - tileSize().height) * 0.5 + rowPitch * row - 2, tileSize().width, tileSize().height);
}

void HorizontalTilePager::sizeContent(int) {
    const platform::Size page = scrollView().frame().size;
    scrollView().setContentSize({pageCount() * page.width, page.height});
    scrollView().setContentOffset({0, 0}, false);
}

double HorizontalTilePager::restingOffset() const {
    return scrollView().contentOffset().x;
}

double HorizontalTilePager::pageExtent() const {
    return scrollView().frame().width();
}
