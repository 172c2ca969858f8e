#include "ui/ImageUrlView.h"

#include "platform/ui/draw/Image.h"
#include "ui/ImageBusyLayer.h"

ImageUrlView::ImageUrlView(platform::Rect frame) : ImageView(frame), UrlPictureLoading(*this, 12) {
    addSubview(busy_);
}

platform::Size ImageUrlView::shownPixelSize() const {
    return {bounds().width() * kScreenScale, bounds().height() * kScreenScale};
}

void ImageUrlView::setImageWithURL(const std::string& url, bool fade, std::function<void()> completion,
                                   std::function<void()> failure) {
    startLoad(
        url, shownPixelSize(), fade,
        [this](std::shared_ptr<platform::Image> image) { setImage(std::move(image)); }, std::move(completion),
        std::move(failure));
}

void ImageUrlView::setImageFittingInBackground(std::shared_ptr<platform::Image> image,
                                               std::function<void()> completion) {
    loader_.fit(std::move(image), shownPixelSize(), [this, completion = std::move(completion)](auto fitted) {
        setAttachImage(std::move(fitted), true);
        if (completion) completion();
    });
}

void ImageUrlView::setAttachImage(std::shared_ptr<const platform::Image> image, bool fade) {
    if (fade) fadeAppear(*this);
    markShown();
    setImage(std::move(image));
}

void ImageUrlView::setImageDirectWithEffect(std::shared_ptr<const platform::Image> image) {
    setImage(std::move(image));
    setBeenGetImage(true);
}

void ImageUrlView::setProccessing() {
    busy_->showBusy(false);
}
