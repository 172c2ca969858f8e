#include "ui/ZelUrlImageCropperView.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "ui/ImageBusyLayer.h"
#include "ui/ImageUrlView.h"

ZelUrlImageCropperView::ZelUrlImageCropperView(platform::Rect frame, float maxScale, int fillType)
    : ZelZoomImageView(frame, maxScale, fillType) {
    setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    busy_ = std::make_shared<ImageBusyLayer>(bounds(), 20);
    addSubview(busy_);
}

void ZelUrlImageCropperView::setImageWithURL(const std::string& url, bool fade,
                                             std::function<void()> completion,
                                             std::function<void()> failure) {
    beenGetImage_ = false;
    busy_->lbError().setHidden(true);
    myimg = nullptr;
    busy_->showBusy(false);
    // Whole: the picture is zoomed, so every pixel may be shown.
    loader_.load(url, {},
                 [this, fade, completion = std::move(completion), failure = std::move(failure)](auto image) {
                     imageArrived(std::move(image), fade, completion, failure);
                 });
}

void ZelUrlImageCropperView::imageArrived(std::shared_ptr<platform::Image> image, bool fade,
                                          const std::function<void()>& completion,
                                          const std::function<void()>& failure) {
    if (!image) {
        busy_->showError();
        if (failure) failure();
        return;
    }
    myimg = std::move(image);
    if (fade) fadeAppear(*this);
    beenGetImage_ = true;
    busy_->showDone();
    configrate();
    if (completion) completion();
}

void ZelUrlImageCropperView::setImage(std::shared_ptr<const platform::Image> image, bool fade) {
    loader_.cancel();
    myimg = std::move(image);
    if (fade) fadeAppear(*this);
    beenGetImage_ = true;
    busy_->showDone();
    configrate();
}

void ZelUrlImageCropperView::setAttachImage(std::shared_ptr<const platform::Image> image, bool fade) {
    if (fade) fadeAppear(*this);
    setImage(std::move(image), true);
}

void ZelUrlImageCropperView::configrate() {
    if (myimageView) myimageView->removeFromSuperview();
    myimageView = nullptr;
    if (!myimg) return;
    myimageView = std::make_shared<platform::ImageView>(myimg);
    myimageView->setAutoresizingMask(
        platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleRightMargin |
        platform::AutoresizingFlexibleTopMargin | platform::AutoresizingFlexibleBottomMargin);
    fitZoomLimits();
    backScroll->addSubview(myimageView);
    backScroll->setZoomScale(backScroll->minimumZoomScale(), false);
    setZoomCenterWithAnimate(false);
}

void ZelUrlImageCropperView::setProccessing() {
    busy_->showBusy(true);
}

void ZelUrlImageCropperView::setProccessDone() {
    busy_->showDone();
}

void ZelUrlImageCropperView::setProccessingWithErr() {
    busy_->showError();
}
