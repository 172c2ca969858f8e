#pragma once
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>

namespace platform {
class Image;
class ImageView;
class ScrollView;
}  // namespace platform

// What the two zoomable picture views share: a scroll view that zooms an image view of the picture,
// with the minimum zoom fitted to the view (fill type 0 covers the view, 1 shows the whole picture),
// the picture centred while it is smaller than the view, and zoom and pan operations.
class ZelZoomImageView : public platform::View, protected platform::ScrollViewDelegate {
public:
    static constexpr int kFillCover = 0;
    static constexpr int kFillFit = 1;

    ~ZelZoomImageView() override;

    void setZoomCenterWithAnimate(bool animated);
    void setZoomCenter() { setZoomCenterWithAnimate(true); }
    void setMaxScaleWithAnimate(bool animated);
    void setMaxScale() { setMaxScaleWithAnimate(true); }
    void setMinScaleWithAnimate(bool animated);
    void setMinScale() { setMinScaleWithAnimate(true); }
    void setFullViewScaleWithAnimate(bool animated);
    void setFullViewScale() { setFullViewScaleWithAnimate(true); }
    // Centres the picture point (in picture pixels) without showing anything past the picture's edges.
    void setPanToCoorX(int x, int y, bool animated = true);

    void setFrame(platform::Rect frame) override;
    platform::ScrollView& getInnerScroll() const { return *backScroll; }
    platform::ImageView* getInnerImgV() const { return myimageView.get(); }
    std::shared_ptr<const platform::Image> getInnerImg() const { return myimg; }

protected:
    ZelZoomImageView(platform::Rect frame, double maxScale, int fillType);
    // Content size, minimum zoom and image-view frame for the picture (types 0 and 1 only).
    void fitZoomLimits();
    // Re-centres the image view inside the content while it is smaller than the view.
    virtual void updatePos();

    platform::View* viewForZoomingInScrollView(platform::ScrollView&) override;
    void scrollViewDidZoom(platform::ScrollView&) override { updatePos(); }

    std::shared_ptr<platform::ScrollView> backScroll;
    std::shared_ptr<const platform::Image> myimg;
    std::shared_ptr<platform::ImageView> myimageView;
    int mytype = kFillCover;
};
