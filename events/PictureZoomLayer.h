#pragma once
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace platform {
class Image;
class ScrollView;
class TapGestureRecognizer;
}  // namespace platform
class ImageUrlView;

// The dark layer over a detail page that shows one of its pictures enlarged: it fades in over 0.5 s
// when opened and out again on a single tap; a double tap switches between the zoom that fits the
// picture and the layer's largest zoom. Each opening builds a new zoom view.
class PictureZoomLayer : public platform::View, private platform::ScrollViewDelegate {
public:
    static constexpr double kFadeSeconds = 0.5;

    // A hidden layer over the whole page, following its size.
    static std::shared_ptr<PictureZoomLayer> addTo(platform::View& page);

    // Each opening names the view of the page that shows the picture, `original`: it is hidden while the
    // layer is open, as its dimmed copy peeking out beside the enlarged one would show the picture twice.
    // Opens on the picture at the address, fitted once it arrives (a failure shows the view's own
    // failure look); `maximumZoom` is the double tap's other zoom.
    void openURL(const std::string& url, double maximumZoom, const std::shared_ptr<platform::View>& original);
    // Opens on a picture the page already has.
    void openImage(std::shared_ptr<const platform::Image> picture, double maximumZoom,
                   const std::shared_ptr<platform::View>& original);

    void scaleViewTofit();  // the double tap
    void setHideOverlay();  // the single tap: fades out, then hides

    bool isOpen() const { return !isHidden(); }
    platform::ScrollView* scrollView() const { return scrollView_.get(); }
    ImageUrlView* imageView() const { return imageView_.get(); }
    platform::TapGestureRecognizer& oneTap() const { return *oneTap_; }
    platform::TapGestureRecognizer& twoTap() const { return *twoTap_; }

private:
    explicit PictureZoomLayer(platform::Rect frame);
    void initImg();
    void hideWhileOpen(const std::shared_ptr<platform::View>& original);
    void fadeIn();
    // Sizes the picture view to the picture's shape at the layer's height, zoomed out to fit.
    void fit(platform::Size picture, double maximumZoom);
    void updatePos();
    platform::View* viewForZoomingInScrollView(platform::ScrollView&) override;
    void scrollViewDidZoom(platform::ScrollView&) override { updatePos(); }

    std::shared_ptr<platform::TapGestureRecognizer> oneTap_;
    std::shared_ptr<platform::TapGestureRecognizer> twoTap_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<ImageUrlView> imageView_;
    std::weak_ptr<platform::View> original_;
};
