/*
 * Shows a picture in an image view inside the zoomable scroll view. showPicture starts over with a
 * new image view and limits, while setImage only swaps the picture in the existing one.
 */
#include "ui/ZelCropperView.h"

#include "platform/ui/controls/ImageView.h"
#include "platform/ui/scroll/ScrollView.h"
#include "ui/UrlPictureLoading.h"

ZelCropperView::ZelCropperView(platform::Rect frame) : ZelZoomImageView(frame, 1, kFillCover) {}

ZelCropperView::ZelCropperView(std::shared_ptr<const platform::Image> image, platform::Rect frame,
                               float maxScale, int fillType, int /*limitLen*/)
    : ZelZoomImageView(frame, maxScale, fillType) {
    showPicture(std::move(image));
}

void ZelCropperView::showPicture(std::shared_ptr<const platform::Image> image) {
    if (myimageView) myimageView->removeFromSuperview();
    myimageView = nullptr;
    myimg = std::move(image);
    // A null picture leaves the view empty, the old image view already removed.
    if (!myimg) return;
    myimageView = std::make_shared<platform::ImageView>(myimg);
    // The limits come first, since the next line reads the minimum zoom.
    fitZoomLimits();
    backScroll->setZoomScale(backScroll->minimumZoomScale(), false);
    backScroll->addSubview(myimageView);
}

void ZelCropperView::setImage(std::shared_ptr<const platform::Image> image, bool fade) {
    myimg = std::move(image);
    if (myimageView) myimageView->setImage(myimg);
    if (fade) fadeAppear(*this);
}

void ZelCropperView::updatePos() {
    // The base class updates the position first, so the block runs after it.
    ZelZoomImageView::updatePos();
    if (zoomChangeBlock) zoomChangeBlock();
}
