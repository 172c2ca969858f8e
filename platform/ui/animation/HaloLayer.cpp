#include "platform/ui/animation/HaloLayer.h"

#include "platform/ui/animation/AnimationKeyframes.h"
#include "platform/ui/animation/Animator.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The circle grows from nothing to its full size through the whole pulse; it keeps its colour for the
// first fifth and then fades out, so each pulse ends invisible and the next starts without a jump.
KeyframeAnimation pulse(double duration, double strongest) {
    return {{{KeyframeProperty::Scale, {0, 1}, {}},
             {KeyframeProperty::Opacity, {strongest, strongest, 0}, {0, 0.2, 1}}},
            duration};
}

}  // namespace

HaloLayer::HaloLayer() {
    setRadius(radius_);
    setColor(color_);
}

void HaloLayer::setRadius(double radius) {
    radius_ = std::isfinite(radius) ? std::max(radius, 0.0) : 0.0;
    setBounds(Rect::make(0, 0, 2 * radius_, 2 * radius_));
    setCornerRadius(radius_);
}

// The colour's alpha goes to the pulse's opacity, so the fill itself stays solid.
void HaloLayer::setColor(Color color) {
    color_ = color;
    setBackgroundColor({color.red, color.green, color.blue, 1});
    setOpacity(color.alpha);
    restartPulse();
}

void HaloLayer::setPulseDuration(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    pulseDuration_ = seconds;
    restartPulse();
}

bool HaloLayer::isPulsing() const {
    return Animator::shared().hasLayerAnimation(*this, kPulseKey);
}

void HaloLayer::didChangeSuperlayer() {
    restartPulse();
}

void HaloLayer::restartPulse() {
    const auto self = weak_from_this().lock();
    if (self && superlayer()) {
        Animator::shared().addLayerAnimation(self, kPulseKey, pulse(pulseDuration_, opacity()));
    } else {
        Animator::shared().removeLayerAnimation(*this, kPulseKey);
    }
}

}  // namespace platform
