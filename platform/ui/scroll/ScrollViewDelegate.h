#pragma once
#include "platform/ui/view/Geometry.h"

namespace platform {

class ScrollView;
class View;

// What a scroll view tells the screen that owns it, in the order the phone sends it: did-scroll on every
// change of the offset; will-begin, will-end and did-end dragging around a drag; will-begin and
// did-end decelerating around the glide (or bounce, or page snap) after it; did-end-scrolling-animation
// after an animated setContentOffset. Every message is optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // Velocity in points per second of content movement; the target may be changed to stop elsewhere.
    virtual void scrollViewWillEndDragging(ScrollView&, Point /*velocity*/, Point& /*targetContentOffset*/) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}

    // Zooming: the subview that scales (none: the scroll view does not zoom), and each change of scale.
    virtual View* viewForZoomingInScrollView(ScrollView&) { return nullptr; }
    virtual void scrollViewDidZoom(ScrollView&) {}
};

}  // namespace platform
