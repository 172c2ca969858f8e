#pragma once
#include "ui/ZelZoomImageView.h"

#include <functional>

// A zoomable view of a picture given at construction, shown at its minimum zoom; the diagram screens
// draw their overlays into its image view and hear each zoom change.
class ZelCropperView : public ZelZoomImageView {
public:
    explicit ZelCropperView(platform::Rect frame);  // empty
    // limitLen is accepted and has no effect.
    ZelCropperView(std::shared_ptr<const platform::Image> image, platform::Rect frame, float maxScale,
                   int fillType, int limitLen = -1);

    // A new picture in the same image view, keeping the zoom limits and content size.
    void setImage(std::shared_ptr<const platform::Image> image, bool fade);
    // Another picture, shown as a new view shows its first: in an image view of its own, with its zoom
    // limits, at the minimum zoom; what lay over the old picture goes with the old image view.
    void showPicture(std::shared_ptr<const platform::Image> image);
    platform::ScrollView& innerBackScrollView() const { return getInnerScroll(); }

    std::function<void()> zoomChangeBlock;

protected:
    void updatePos() override;
};
