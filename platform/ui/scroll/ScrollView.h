#pragma once
#include "platform/core/RunLoop.h"
#include "platform/ui/draw/StretchableImage.h"
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/touch/Glider.h"
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class PanGestureRecognizer;
class PinchGestureRecognizer;
class ScrollIndicators;

// A view that scrolls, pages or zooms its content under a finger, with the phone's delegate callbacks.
// The content offset is the origin of the bounds; drags come from a pan recogniser on the view, and the
// glide, bounce and page snap after them run on the main run loop's clock (a 60 Hz timer while moving).
// Nested scroll views share a drag: the inner one takes it while it can move that way, else the outer.
class ScrollView : public View, public Glider {
public:
    static constexpr double kAnimatedScrollDuration = 0.3;  // setContentOffset/setContentInset animated
    static constexpr double kRubberBand = 0.5;  // content moves half the finger's way past an edge

    explicit ScrollView(Rect frame = {});
    ~ScrollView() override;

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size) { contentSize_ = size; }
    Point contentOffset() const { return bounds().origin; }
    // Animated: eases there in kAnimatedScrollDuration, then tells did-end-scrolling-animation.
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return contentInset_; }
    // An offset left outside the new limits moves inside them (eased when animated); it never ends
    // with a delegate message, since nobody scrolled.
    void setContentInset(EdgeInsets inset, bool animated = false);

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool on) { pagingEnabled_ = on; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool on);
    bool bounces() const { return bounces_; }
    void setBounces(bool on) { bounces_ = on; }
    // Drags along an axis whose content fits follow the finger only when asked to bounce anyway.
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsHorizontalIndicator_ = on; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool on) { showsVerticalIndicator_ = on; }
    // Shows the bars of the axes that scroll for a moment, as a screen does on appearing to say that
    // there is more than shows.
    void flashScrollIndicators();
    const ScrollIndicators& scrollIndicators() const { return *indicators_; }

    // The finger that drags the content.
    PanGestureRecognizer& panGestureRecognizer() const override { return *pan_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const override { return motion_ && motion_->kind == MotionKind::Deceleration; }
    // True while anything moves the offset on the clock: a glide, an animated scroll or inset.
    bool isMoving() const { return motion_.has_value(); }

    // A finger coming down on a gliding view stops the glide (a page snap or a bounce back goes on)
    // instead of touching what passes under it. True when the view was gliding.
    bool catchGlide() override;

    // The wheel glides the content by the delta, a page at a time when paging; it zooms the zooming view.
    bool scrollByWheel(Point delta) override;
    bool zoomByWheel(Point point, double steps) override;

    // Zoom: the delegate's view for zooming scales between the two limits; the content size follows it.
    double minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(double scale) { minimumZoomScale_ = scale; }
    double maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(double scale) { maximumZoomScale_ = scale; }
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double scale, bool animated = false);
    bool isZooming() const { return zooming_; }

    // Watchers of the content offset besides the delegate (the phone's key-value observing of it): told
    // every new offset, and once more as a dragging finger lifts, when isDragging() has just turned false.
    using OffsetObserver = std::function<void(Point)>;
    void addContentOffsetObserver(const void* owner, OffsetObserver observer);
    void removeContentOffsetObservers(const void* owner);

    ScrollViewDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }

    // The offsets the content rests between, with the insets.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

protected:
    // Asked as a finger starts to drag (the pan's translation says where to); a no leaves the touches to
    // other recognisers.
    virtual bool shouldBeginDragging();

private:
    enum class MotionKind { Deceleration, ScrollAnimation, InsetAdjustment };
    struct Motion {
        MotionKind kind;
        Point from;
        Point to;
        double start = 0;
        double rate = 0;      // exponential approach per second; 0 for an eased move of fixed duration
        double duration = 0;  // of the eased move
    };

    void panChanged();
    bool canMoveContent(Point move) const;
    void beginDragging();
    void followFinger();
    void endDragging();
    Point releaseVelocity() const;
    Point restingOffset(Point velocity) const;
    Point pageFor(Point velocity) const;
    Point clampedOffset(Point offset) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    double rubberBanded(double wanted, double low, double high) const;

    void moveContentTo(Point offset);
    void notifyOffsetObservers();
    void startMotion(MotionKind kind, Point to, double rate, double duration);
    void stopMotion();
    void stepMotion();

    void pinchChanged();
    void applyZoom(double scale, Point anchor);

    Size contentSize_;
    EdgeInsets contentInset_;
    ScrollViewDelegate* delegate_ = nullptr;
    struct OffsetObserverEntry {
        const void* owner;
        OffsetObserver observer;
        bool removed = false;
    };
    std::vector<std::shared_ptr<OffsetObserverEntry>> offsetObservers_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<PinchGestureRecognizer> pinch_;
    std::unique_ptr<ScrollIndicators> indicators_;
    std::optional<Motion> motion_;
    TimerId frameTimer_ = 0;
    Point dragStartOffset_;
    double lastFingerMove_ = 0;  // clock time of the last finger movement during a drag
    double pinchStartScale_ = 1;
    double minimumZoomScale_ = 1;
    double maximumZoomScale_ = 1;
    double zoomScale_ = 1;
    bool pagingEnabled_ = false;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    bool dragging_ = false;
    bool zooming_ = false;
};

}  // namespace platform
