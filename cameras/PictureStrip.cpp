/*
 * Shows pictures one to a page, side by side. A page is as large as the scroll view was at the
 * last layout, and the scroll position returns to the start with each new layout.
 */
#include "cameras/PictureStrip.h"

#include "platform/ui/scroll/ScrollView.h"
#include "ui/ImageUrlView.h"

PictureStrip::PictureStrip(std::shared_ptr<platform::ScrollView> scrollView)
    : HorizontalTilePager(scrollView, {scrollView->frame().width(), scrollView->frame().height() - 1},
                          scrollView->frame().height(), 1, 1) {
    onTileViewMade = styleLargePicture;
}

void PictureStrip::styleLargePicture(ImageUrlView& picture) {
    picture.setContentMode(platform::ContentMode::ScaleAspectFit);
    picture.setBackgroundColor(platform::Color{0, 0, 0, 1});
    picture.layer().setBorderColor(platform::Color::white(0.7, 1));
    picture.layer().setBorderWidth(0.5);
    picture.layer().setCornerRadius(1);
}

// On pages 320 wide, tile 2 starts at x = 640; three pages give a content width of 961.
platform::Rect PictureStrip::tileFrame(int index) const {
    const platform::Size page = layoutSize();
    return platform::Rect::make(index * page.width, 1, page.width, page.height - 1);
}

void PictureStrip::sizeContent(int count) {
    const platform::Size page = layoutSize();
    scrollView().setContentSize({count * page.width + 1, page.height});
    scrollView().setContentOffset({0, 0}, false);
}
