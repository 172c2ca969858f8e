#pragma once
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Layer.h"

#include <memory>
#include <string>

namespace platform {

// The pulsing halo behind a map marker: a filled circle that grows from its centre and fades out as it
// grows, over and over, for as long as it sits in a superlayer. Make it with std::make_shared: the pulse
// needs a shared handle to the layer. Place it with setPosition.
class HaloLayer : public Layer, public std::enable_shared_from_this<HaloLayer> {
public:
    static constexpr const char* kPulseKey = "pulse";

    HaloLayer();

    double radius() const { return radius_; }
    void setRadius(double radius);  // of the circle at its largest; a negative radius counts as zero
    Color color() const { return color_; }
    void setColor(Color color);  // its alpha is the strongest the halo gets
    double pulseDuration() const { return pulseDuration_; }
    void setPulseDuration(double seconds);  // of one pulse; one that is not above zero keeps the old one

    bool isPulsing() const;  // true while it sits in a superlayer

protected:
    void didChangeSuperlayer() override;

private:
    void restartPulse();

    double radius_ = 60;
    Color color_ = {0, 0.455, 0.863, 0.45};
    double pulseDuration_ = 3;
};

}  // namespace platform
