#include "ui/ImageUrlView.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimation.h"
#include "ui/ImageBusyLayer.h"

void fadeAppear(platform::View& view) {
    view.setAlpha(ImageUrlView::kFadeFrom);
    platform::ViewAnimation::beginAnimations("FadeAppear");
    platform::ViewAnimation::setAnimationCurve(platform::AnimationCurve::EaseInOut);
    platform::ViewAnimation::setAnimationDuration(ImageUrlView::kFadeDuration);
    view.setAlpha(1.0);
    platform::ViewAnimation::commitAnimations();
}

ImageUrlView::ImageUrlView(platform::Rect frame) : ImageView(frame) {
    busy_ = std::make_shared<ImageBusyLayer>(bounds(), 12);
    addSubview(busy_);
}

platform::Size ImageUrlView::shownPixelSize() const {
    return {bounds().width() * kScreenScale, bounds().height() * kScreenScale};
}

void ImageUrlView::setImageWithURL(const std::string& url, bool fade, std::function<void()> completion,
                                   std::function<void()> failure) {
    beenGetImage_ = false;
    busy_->lbError().setHidden(true);
    setImage(nullptr);
    busy_->showBusy(false);
    loader_.load(url, shownPixelSize(),
                 [this, fade, completion = std::move(completion), failure = std::move(failure)](auto image) {
                     imageArrived(std::move(image), fade, completion, failure);
                 });
}

void ImageUrlView::setImageFittingInBackground(std::shared_ptr<platform::Image> image,
                                               std::function<void()> completion) {
    loader_.fit(std::move(image), shownPixelSize(), [this, completion = std::move(completion)](auto fitted) {
        setAttachImage(std::move(fitted), true);
        if (completion) completion();
    });
}

void ImageUrlView::imageArrived(std::shared_ptr<platform::Image> image, bool fade,
                                const std::function<void()>& completion,
                                const std::function<void()>& failure) {
    if (!image) {
        busy_->showError();
        if (failure) failure();
        return;
    }
    setImage(std::move(image));
    if (fade) fadeAppear(*this);
    beenGetImage_ = true;
    busy_->showDone();
    if (completion) completion();
}

void ImageUrlView::setAttachImage(std::shared_ptr<const platform::Image> image, bool fade) {
    loader_.cancel();
    if (fade) fadeAppear(*this);
    beenGetImage_ = true;
    busy_->showDone();
    setImage(std::move(image));
}

void ImageUrlView::setImageDirectWithEffect(std::shared_ptr<const platform::Image> image) {
    setImage(std::move(image));
    beenGetImage_ = true;
}

void ImageUrlView::setProccessing() {
    busy_->showBusy(false);
}

void ImageUrlView::setProccessDone() {
    busy_->showDone();
}

void ImageUrlView::setProccessingWithErr() {
    busy_->showError();
}
