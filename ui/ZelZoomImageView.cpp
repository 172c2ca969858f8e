/*
 * Holds a picture in a scroll view and does the arithmetic for fitting, centring and panning it.
 * The scroll view asks this object, its delegate, which view to zoom and reports zooming to it,
 * whereupon updatePos() re-centres the picture. A subclass supplies myimg and myimageView and then
 * calls fitZoomLimits(), which reads both without checking them.
 */
#include "ui/ZelZoomImageView.h"

#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/scroll/ScrollView.h"

#include <algorithm>

ZelZoomImageView::ZelZoomImageView(platform::Rect frame, double maxScale, int fillType)
    : View(frame), mytype(fillType) {
    backScroll = std::make_shared<platform::ScrollView>(bounds());
    backScroll->setAutoresizingMask(platform::AutoresizingFlexibleWidth |
                                    platform::AutoresizingFlexibleHeight);
    backScroll->setDelegate(this);
    backScroll->setShowsHorizontalScrollIndicator(false);
    backScroll->setShowsVerticalScrollIndicator(false);
    backScroll->setMaximumZoomScale(maxScale);
    addSubview(backScroll);
}

ZelZoomImageView::~ZelZoomImageView() {
    // The scroll view is shared and may outlive this object, so its bare delegate pointer is
    // cleared.
    backScroll->setDelegate(nullptr);
}

platform::View* ZelZoomImageView::viewForZoomingInScrollView(platform::ScrollView&) {
    return myimageView.get();
}

void ZelZoomImageView::fitZoomLimits() {
    const platform::Size picture = platform::pointSize(*myimg);
    backScroll->setContentSize(picture);
    // An empty side would make the ratios below divide by zero.
    if (picture.width <= 0 || picture.height <= 0) return;
    const double wr = backScroll->frame().width() / picture.width;
    const double hr = backScroll->frame().height() / picture.height;
    if (mytype != kFillCover && mytype != kFillFit) return;
    myimageView->setFrame(platform::Rect::make(0, 0, picture.width, picture.height));
    // A 640 x 480 picture in a 320 x 460 frame gives ratios of 0.5 and about 0.958: fit takes 0.5,
    // cover 0.958.
    backScroll->setMinimumZoomScale(mytype == kFillFit ? std::min(wr, hr) : std::max(wr, hr));
}

void ZelZoomImageView::updatePos() {
    if (!myimageView) return;
    const platform::Size content = backScroll->contentSize();
    const platform::Size view = backScroll->bounds().size;
    // Half the spare room on the axis, or none when the content fills it. Content 200 wide in a
    // view 320 wide gives dx = 60 and a centre at 100 + 60 = 160, the middle of the view.
    const double dx = view.width > content.width ? (view.width - content.width) / 2 : 0;
    const double dy = view.height > content.height ? (view.height - content.height) / 2 : 0;
    myimageView->setCenter({content.width / 2 + dx, content.height / 2 + dy});
}

void ZelZoomImageView::setFrame(platform::Rect frame) {
    View::setFrame(frame);
    if (backScroll) updatePos();
}

void ZelZoomImageView::setZoomCenterWithAnimate(bool animated) {
    if (!myimageView || !myimg) return;
    const platform::Size picture = platform::pointSize(*myimg);
    const platform::Point centre =
        myimageView->convertPointToView({picture.width / 2, picture.height / 2}, backScroll.get());
    const platform::Size half{backScroll->bounds().width() / 2, backScroll->bounds().height() / 2};
    // The offset names the view's top left corner, hence half the view is taken off the centre.
    backScroll->setContentOffset({centre.x - half.width, centre.y - half.height}, animated);
}

void ZelZoomImageView::setMaxScaleWithAnimate(bool animated) {
    backScroll->setZoomScale(backScroll->maximumZoomScale(), animated);
}

void ZelZoomImageView::setMinScaleWithAnimate(bool animated) {
    backScroll->setZoomScale(backScroll->minimumZoomScale(), animated);
}

void ZelZoomImageView::setFullViewScaleWithAnimate(bool animated) {
    if (!myimg) return;
    const platform::Size picture = platform::pointSize(*myimg);
    if (picture.width <= 0 || picture.height <= 0) return;
    backScroll->setZoomScale(
        std::max(backScroll->frame().width() / picture.width, backScroll->frame().height() / picture.height),
        animated);
}

void ZelZoomImageView::setPanToCoorX(int x, int y, bool animated) {
    if (!myimageView || !myimg) return;
    const platform::Size picture = platform::pointSize(*myimg);
    const platform::Point p = myimageView->convertPointToView({double(x), double(y)}, this);
    const platform::Point e = myimageView->convertPointToView({picture.width, picture.height}, this);
    const platform::Size size = bounds().size;
    const platform::Point o = backScroll->contentOffset();
    const auto axis = [](double point, double extent, double far, double offset) {
        // The point and the far edge are in this view's coordinates, so the current offset is
        // added back. With extent 320, offset 100 and the far edge at 500, the limit is 280; a
        // point at 400 asks for 400 - 160 + 100 = 340 and gets 280. A picture smaller than the
        // view gives a negative limit, which becomes 0.
        const double limit = far - extent + offset;
        return std::max(std::min(point - extent / 2 + offset, limit), 0.0);
    };
    backScroll->setContentOffset({axis(p.x, size.width, e.x, o.x), axis(p.y, size.height, e.y, o.y)},
                                 animated);
}
