#pragma once
#include "model/EtyEvent.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace platform {
class Image;
class ImageView;
class Label;
class ScrollView;
}  // namespace platform
class PictureZoomLayer;

// The page of one traffic event: its time, remark and whole text, and under them its picture, framed
// at the picture's shape once it arrives; a tap on the picture enlarges it (double tap: 2x). The page
// scrolls when the text and picture need more than the screen.
class TrafficEventDetailView : public platform::View {
public:
    static constexpr const char* kClassName = "TrafficEventDetailView";
    static constexpr double kTextWidth = 280;
    static constexpr double kRoomBesideText = 277;  // of the scroll height over the text's height
    static constexpr int kPictureSideLimit = 500;
    static constexpr double kPictureZoom = 2.0;

    static std::shared_ptr<TrafficEventDetailView> inits();

    void fillDataWithEty(const std::shared_ptr<EtyEvent>& event);
    void open();   // enlarges the picture
    void clear();  // the page is closed: a picture arriving later is dropped
    bool beenExit() const { return beenExit_; }

    std::shared_ptr<platform::ScrollView> scrollView;
    std::shared_ptr<platform::Label> timeLabel;
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Label> contentLabel;
    std::shared_ptr<platform::View> imgBackView;
    std::shared_ptr<platform::ImageView> contentImage;
    std::shared_ptr<PictureZoomLayer> overlayView;

private:
    void pictureArrived(std::shared_ptr<platform::Image> picture);

    bool beenExit_ = false;
};
