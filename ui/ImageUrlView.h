#pragma once
#include "platform/ui/controls/ImageView.h"
#include "ui/UrlPictureLoading.h"

#include <functional>
#include <memory>
#include <string>

// A picture view that loads its picture from a URL, covered meanwhile by a black busy layer with a
// spinner, which shows "加载失败" when the load fails. One load at a time: a new one replaces the
// load in flight, whose answer is dropped, so a reused view never shows its previous subject.
class ImageUrlView : public platform::ImageView, public UrlPictureLoading {
public:
    explicit ImageUrlView(platform::Rect frame);

    // The picture is decoded off the main thread and kept at the size the view can show (see
    // ImageUrlLoader::Keep); the view draws a copy filtered to its pixels there.
    void setImageWithURL(const std::string& url, bool fade, std::function<void()> completion,
                         std::function<void()> failure);
    void setImageWithURL(const std::string& url, std::function<void()> completion,
                         std::function<void()> failure) {
        setImageWithURL(url, true, std::move(completion), std::move(failure));
    }
    // Shows a picture obtained elsewhere after reducing it to what the view keeps off the main thread,
    // then runs the completion; a later load replaces it like any other.
    void setImageFittingInBackground(std::shared_ptr<platform::Image> image,
                                     std::function<void()> completion);
    // Shows a picture obtained elsewhere and ends any loading look.
    void setAttachImage(std::shared_ptr<const platform::Image> image, bool fade = true);
    // Sets the picture and marks it shown; nothing else changes.
    void setImageDirectWithEffect(std::shared_ptr<const platform::Image> image);
    void setProccessing();  // the error text keeps its state
    // A view that is zoomed in, up to `zoom` times, keeps that much more of its pictures (within
    // ImageUrlLoader's bound).
    void setMaximumZoom(double zoom) { maximumZoom_ = zoom; }

    ImageUrlLoader::Keep keep() const override { return {shownPixelSize(), maximumZoom_}; }

private:
    void showNoPicture() override { setImage(nullptr); }
    void showAttached(std::shared_ptr<const platform::Image> image,
                      std::shared_ptr<const platform::Image> filteredCopy, bool fade);

    double maximumZoom_ = 1;
};
