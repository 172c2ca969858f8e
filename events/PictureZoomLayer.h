#pragma once
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/view/View.h"

#include <functional>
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

    // Shows (true) or hides (false) the page's own copy of the picture the layer shows.
    using ShowOriginal = std::function<void(bool shown)>;

    // A hidden layer over the whole page, following its size.
    static std::shared_ptr<PictureZoomLayer> addTo(platform::View& page);
    // The page's copy is a view of it, hidden and shown whole.
    static ShowOriginal originalView(const std::shared_ptr<platform::View>& view);

    // Each opening says how to hide the page's own copy of the picture, `showOriginal`: it is hidden
    // while the layer is open, as its dimmed copy peeking out beside the enlarged one would show the
    // picture twice; the rest of the page shows dimmed.
    // Opens on the picture at the address, fitted once it arrives (a failure shows the view's own
    // failure look); `maximumZoom` is the double tap's other zoom.
    void openURL(const std::string& url, double maximumZoom, ShowOriginal showOriginal);
    // Opens on a picture the page already has.
    void openImage(std::shared_ptr<const platform::Image> picture, double maximumZoom,
                   ShowOriginal showOriginal);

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
    void hideWhileOpen(ShowOriginal showOriginal);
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
    ShowOriginal showOriginal_;
};
