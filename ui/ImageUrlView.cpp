/*
 * Shows pictures from an address, from memory or ready made, using the loading state of
 * UrlPictureLoading. setImageWithURL goes through startLoad and setImageFittingInBackground
 * through loader_, and both deliver a reduced picture with its filtered copy to setImage. The
 * setters for ready pictures skip the loader and pass no copy.
 */
#include "ui/ImageUrlView.h"

#include "platform/ui/draw/Image.h"
#include "ui/ImageBusyLayer.h"

ImageUrlView::ImageUrlView(platform::Rect frame) : ImageView(frame), UrlPictureLoading(*this, 12) {
    // busy_ is inherited, so it exists before this body runs.
    addSubview(busy_);
}

void ImageUrlView::setImageWithURL(const std::string& url, bool fade, std::function<void()> completion,
                                   std::function<void()> failure) {
    startLoad(
        url, fade,
        [this](ImageUrlLoader::Loaded loaded) {
            setImage(std::move(loaded.picture), std::move(loaded.filteredCopy));
        },
        std::move(completion), std::move(failure));
}

void ImageUrlView::setImageFittingInBackground(std::shared_ptr<platform::Image> image,
                                               std::function<void()> completion) {
    loader_.fit(std::move(image), keep(),
                [this, completion = std::move(completion)](ImageUrlLoader::Loaded fitted) {
                    // Runs on the main thread, and only while no newer load, fit or cancel has
                    // come; otherwise neither the picture nor the completion arrives.
                    showAttached(std::move(fitted.picture), std::move(fitted.filteredCopy), true);
                    if (completion) completion();
                });
}

void ImageUrlView::setAttachImage(std::shared_ptr<const platform::Image> image, bool fade) {
    showAttached(std::move(image), nullptr, fade);
}

void ImageUrlView::showAttached(std::shared_ptr<const platform::Image> image,
                                std::shared_ptr<const platform::Image> filteredCopy, bool fade) {
    if (fade) fadeAppear(*this);
    markShown();
    setImage(std::move(image), std::move(filteredCopy));
}

void ImageUrlView::setImageDirectWithEffect(std::shared_ptr<const platform::Image> image) {
    setImage(std::move(image));
    // Only the flag is set here, without the markShown call that showAttached makes.
    setBeenGetImage(true);
}

void ImageUrlView::setProccessing() {
    busy_->showBusy(false);
}
