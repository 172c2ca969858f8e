#pragma once
#include "platform/ui/touch/GestureRecognizer.h"

namespace platform {

// One finger coming down and lifting again without wandering off, as many times as asked, each tap
// starting soon after the last one lifted.
class TapGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kAllowableMovement = 10;     // points; further is a drag
    static constexpr double kMaximumTapInterval = 0.35;  // seconds between one lift and the next touch

    using GestureRecognizer::GestureRecognizer;

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void resetGesture() override { tapsDone_ = 0; }
    bool defersToControls() const override { return tapsRequired_ == 1; }

private:
    int tapsRequired_ = 1;
    int tapsDone_ = 0;
    Point start_;
};

}  // namespace platform
