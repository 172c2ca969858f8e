#pragma once
#include "platform/ui/touch/GestureRecognizer.h"

namespace platform {

// A finger held still for a while; it begins when the time is up and ends when the finger lifts.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kAllowableMovement = 10;  // points, before the press has begun

    using GestureRecognizer::GestureRecognizer;

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

private:
    double minimumPressDuration_ = 0.5;
    Point start_;
};

}  // namespace platform
