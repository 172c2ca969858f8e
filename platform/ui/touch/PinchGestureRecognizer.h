#pragma once
#include "platform/ui/touch/GestureRecognizer.h"

namespace platform {

// Two fingers moving apart or together: the scale is their distance over the distance they started at.
class PinchGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kHysteresis = 5;  // points of change in distance before the pinch begins

    using GestureRecognizer::GestureRecognizer;

    double scale() const { return scale_; }
    void setScale(double scale);  // the next change is measured from this scale at the present distance

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void resetGesture() override { scale_ = 1; }

private:
    double fingerDistance() const;

    double startDistance_ = 0;  // the distance at which the scale would be 1
    double scale_ = 1;
};

}  // namespace platform
