#pragma once
#include "platform/services/map/AnnotationView.h"

#include <functional>
#include <memory>

namespace platform {
class HaloLayer;
class Image;
class ImageView;
}  // namespace platform

// The marker of the map screens: a picture of its own that runs the click block when tapped, and a
// pulsing halo that can sit behind it.
class CustomMapAnView : public platform::AnnotationView {
public:
    CustomMapAnView(std::shared_ptr<platform::Annotation> annotation, std::string reuseIdentifier);

    // The view takes the picture's size and shows it in the middle, tappable.
    void setCustomImage(std::shared_ptr<const platform::Image> image);
    void setClickBlock(std::function<void()> block) { clickBlock = std::move(block); }
    void selectAction();  // what a tap on the picture does: the click block, when there is one

    // The halo pulses behind the picture, around its bottom middle (the marked point); none before.
    void startPulsing();
    void stopPulsing();
    const std::shared_ptr<platform::HaloLayer>& halo() const { return halo_; }

    std::shared_ptr<platform::ImageView> imgV;
    std::function<void()> clickBlock;

private:
    std::shared_ptr<platform::HaloLayer> halo_;
};
