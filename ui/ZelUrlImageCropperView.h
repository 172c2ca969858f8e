#pragma once
#include "ui/UrlPictureLoading.h"
#include "ui/ZelZoomImageView.h"

#include <functional>
#include <string>

// A zoomable picture view that loads its picture from a URL, with the busy layer of ImageUrlView;
// each new picture is fitted to the minimum zoom and centred. One load at a time, the newest wins.
class ZelUrlImageCropperView : public ZelZoomImageView, public UrlPictureLoading {
public:
    ZelUrlImageCropperView(platform::Rect frame, float maxScale, int fillType);

    // The picture is kept at what the view shows at its largest zoom, within ImageUrlLoader's bound.
    void setImageWithURL(const std::string& url, bool fade, std::function<void()> completion,
                         std::function<void()> failure);
    void setImageWithURL(const std::string& url, std::function<void()> completion,
                         std::function<void()> failure) {
        setImageWithURL(url, true, std::move(completion), std::move(failure));
    }
    // Shows a picture and fits the zoom; ends any loading look.
    void setImage(std::shared_ptr<const platform::Image> image, bool fade = true);
    // The same, always fading in.
    void setAttachImage(std::shared_ptr<const platform::Image> image, bool fade = true);
    void setProccessing();  // also hides the error text
    // What the view shows at its largest zoom.
    ImageUrlLoader::Keep keep() const override;

    // Builds the image view for the picture, fits the zoom and centres it.
    void configrate();

private:
    void showNoPicture() override;
};
