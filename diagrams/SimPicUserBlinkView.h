#pragma once
#include "platform/ui/view/View.h"

#include <memory>

namespace platform {
class ImageView;
}

// The user's position on a diagram: a blue dot inside a ring that pulses outwards while it blinks.
class SimPicUserBlinkView : public platform::View {
public:
    static constexpr const char* kClassName = "SimPicUserBlinkView";
    static constexpr double kPulseSeconds = 1.0;

    static std::shared_ptr<SimPicUserBlinkView> initView();

    void startBlink();  // nothing when it blinks already
    void stopBlink();   // the pulse under way ends, no further one starts
    void animateAction();

    std::shared_ptr<platform::View> view0;  // the pulsing ring
    std::shared_ptr<platform::View> view1;  // the dot
    std::shared_ptr<platform::ImageView> imgV;
    bool markAnimate = false;
};
