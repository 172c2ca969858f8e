#pragma once
#include "platform/ui/touch/GestureRecognizer.h"

namespace platform {

// Fingers dragged across the view: it begins once they have moved a little, then follows their centre
// until the last one lifts.
class PanGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kHysteresis = 10;  // points of movement before the pan begins

    using GestureRecognizer::GestureRecognizer;

    // Movement of the fingers' centre since touch-down (or the last setTranslation), in a view's
    // coordinates; a null view stands for the screen.
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    // Points per second, from the last two movements.
    Point velocityInView(const View* view) const;

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void resetGesture() override { velocity_ = {}; }

private:
    Point centroid(const Touch* leaving = nullptr) const;
    void shiftOriginForNewCentre(Point centre);

    Point origin_;  // in screen coordinates
    Point lastCentre_;
    double lastTime_ = 0;
    Point velocity_;
};

}  // namespace platform
