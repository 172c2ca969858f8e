/*
 * Feeds pictures to the zoom view, from a URL or handed in directly, and rebuilds the image view
 * for them. Both ways store the picture in myimg before they call configrate(), which replaces the
 * old image view and sets the zoom and position anew.
 */
#include "ui/ZelUrlImageCropperView.h"

#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/scroll/ScrollView.h"
#include "ui/ImageBusyLayer.h"

ZelUrlImageCropperView::ZelUrlImageCropperView(platform::Rect frame, float maxScale, int fillType)
    : ZelZoomImageView(frame, maxScale, fillType), UrlPictureLoading(*this, 20) {
    setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    addSubview(busy_);
}

void ZelUrlImageCropperView::setImageWithURL(const std::string& url, bool fade,
                                             std::function<void()> completion,
                                             std::function<void()> failure) {
    const auto show = [this](ImageUrlLoader::Loaded loaded) {
        myimg = std::move(loaded.picture);
        if (myimg) configrate();
    };
    startLoad(url, fade, show, std::move(completion), std::move(failure));
}

ImageUrlLoader::Keep ZelUrlImageCropperView::keep() const {
    return {shownPixelSize(), backScroll->maximumZoomScale()};
}

void ZelUrlImageCropperView::setImage(std::shared_ptr<const platform::Image> image, bool fade) {
    myimg = std::move(image);
    if (fade) fadeAppear(*this);
    markShown();
    configrate();
}

void ZelUrlImageCropperView::setAttachImage(std::shared_ptr<const platform::Image> image, bool fade) {
    if (fade) fadeAppear(*this);
    setImage(std::move(image), true);
}

void ZelUrlImageCropperView::showNoPicture() {
    myimg = nullptr;
    configrate();
}

// Reads myimg, so that must be set first. With no picture it stops after removing the old image
// view, which is how showNoPicture() empties the view.
void ZelUrlImageCropperView::configrate() {
    if (myimageView) myimageView->removeFromSuperview();
    myimageView = nullptr;
    if (!myimg) return;
    myimageView = std::make_shared<platform::ImageView>(myimg);
    myimageView->setAutoresizingMask(
        platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleRightMargin |
        platform::AutoresizingFlexibleTopMargin | platform::AutoresizingFlexibleBottomMargin);
    // Needs the new image view, whose frame it sets, and has to precede setZoomScale(), which uses
    // the minimum zoom worked out here.
    fitZoomLimits();
    // Added before centring, which converts a point from the image view to the scroll view.
    backScroll->addSubview(myimageView);
    backScroll->setZoomScale(backScroll->minimumZoomScale(), false);
    setZoomCenterWithAnimate(false);
}

void ZelUrlImageCropperView::setProccessing() {
    busy_->showBusy(true);
}
