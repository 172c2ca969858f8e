#pragma once
#include "platform/ui/touch/GestureRecognizer.h"

namespace platform {

// The phone's bit values, so several directions combine in one mask.
enum SwipeDirection : unsigned {
    SwipeDirectionRight = 1u << 0,
    SwipeDirectionLeft = 1u << 1,
    SwipeDirectionUp = 1u << 2,
    SwipeDirectionDown = 1u << 3,
};

// One finger flicked quickly and mostly straight in one of the allowed directions.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kMinimumDistance = 50;   // points along the direction
    static constexpr double kMaximumDuration = 0.5;  // seconds from touch-down to that distance

    using GestureRecognizer::GestureRecognizer;

    unsigned direction() const { return direction_; }
    void setDirection(unsigned directions) { direction_ = directions; }

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch&) override { setState(GestureState::Failed); }

private:
    unsigned direction_ = SwipeDirectionRight;
    Point start_;
};

}  // namespace platform
