/*
 * Follows the centre of all the fingers, keeping an origin and the last centre in screen
 * coordinates and converting them only when a view asks. The translation is the last centre minus
 * the origin, so setTranslation and a finger joining or leaving both work by moving the origin.
 */
#include "platform/ui/touch/PanGestureRecognizer.h"

#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"

namespace platform {

namespace {

// The way back from Touch::convertFromScreen: up to the root of the view's tree, then through its
// window. Without a window the result stays in root coordinates.
Point toScreen(Point point, const View* view) {
    if (!view) return point;
    const Point inRoot = view->convertPointToView(point, nullptr);
    const Window* window = view->window();
    return window ? window->convertPointToScreen(inRoot) : inRoot;
}

// A vector of the screen in a view's coordinates: the difference of two converted points, so the
// conversion's offset cancels and only its scale and rotation remain.
Point vectorInView(Point from, Point vector, const View* view) {
    const Point a = Touch::convertFromScreen(from, view);
    const Point b = Touch::convertFromScreen({from.x + vector.x, from.y + vector.y}, view);
    return {b.x - a.x, b.y - a.y};
}

}  // namespace

Point PanGestureRecognizer::translationInView(const View* view) const {
    return vectorInView(origin_, {lastCentre_.x - origin_.x, lastCentre_.y - origin_.y}, view);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
    const Point centre = Touch::convertFromScreen(lastCentre_, view);
    // Places the origin so that translationInView gives back the value passed: with the centre at
    // 120 and a translation of 20 it lands at 100.
    origin_ = toScreen({centre.x - translation.x, centre.y - translation.y}, view);
}

Point PanGestureRecognizer::velocityInView(const View* view) const {
    return vectorInView(lastCentre_, velocity_, view);
}

void PanGestureRecognizer::touchBegan(const Touch& touch) {
    if (touches().size() > 1) return shiftOriginForNewCentre(centroid());
    origin_ = lastCentre_ = touch.screenLocation();
    lastTime_ = touch.timestamp();
    velocity_ = {};
}

void PanGestureRecognizer::touchMoved(const Touch& touch) {
    const Point centre = centroid();
    // Two moves with the same timestamp would divide by zero, so the earlier velocity stands.
    if (const double elapsed = touch.timestamp() - lastTime_; elapsed > 0) {
        velocity_ = {(centre.x - lastCentre_.x) / elapsed, (centre.y - lastCentre_.y) / elapsed};
        lastTime_ = touch.timestamp();
    }
    lastCentre_ = centre;
    if (state() != GestureState::Possible) return setState(GestureState::Changed);
    if (distance(origin_, centre) > kHysteresis) setState(GestureState::Began);
}

void PanGestureRecognizer::touchEnded(const Touch& touch) {
    // The lifting finger is still among touches() here, so the new centre is taken without it.
    if (touches().size() > 1) return shiftOriginForNewCentre(centroid(&touch));
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

Point PanGestureRecognizer::centroid(const Touch* leaving) const {
    Point sum;
    double count = 0;
    for (const auto& touch : touches()) {
        if (touch.get() == leaving) continue;
        sum.x += touch->screenLocation().x;
        sum.y += touch->screenLocation().y;
        ++count;
    }
    // With nobody left to count, the last centre stands in for a division by zero.
    return count > 0 ? Point{sum.x / count, sum.y / count} : lastCentre_;
}

// A finger joining or leaving moves the centre without any finger moving: the translation stays put.
void PanGestureRecognizer::shiftOriginForNewCentre(Point centre) {
    // With the origin at 100 and the centre going from 130 to 160, the origin becomes 130 and the
    // translation stays 30.
    origin_ = {origin_.x + centre.x - lastCentre_.x, origin_.y + centre.y - lastCentre_.y};
    lastCentre_ = centre;
}

}  // namespace platform
