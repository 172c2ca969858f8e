#include "platform/ui/scroll/ScrollView.h"

#include "platform/ui/animation/AnimationCurve.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/scroll/ScrollIndicators.h"
#include "platform/ui/touch/PanGestureRecognizer.h"
#include "platform/ui/touch/PinchGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kFrameInterval = 1.0 / 60;
// A glide loses speed exponentially, like the phone's normal deceleration (0.998 per millisecond, about
// 2 per second); page snaps and bounces back from an edge settle five times faster.
constexpr double kDecelerationRate = 2;
constexpr double kSnapRate = 10;
constexpr double kRestDistance = 0.5;       // points from the target at which a glide has arrived
constexpr double kRestTime = 0.1;           // a finger held still this long before lifting throws nothing
constexpr double kPageFlickVelocity = 300;  // points per second that turn a page however far it was dragged

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Point lerp(Point from, Point to, double fraction) {
    return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

// The nearest page boundary, or the next one in the direction of a fast flick.
double pageOffset(double offset, double velocity, double pageSize) {
    if (pageSize <= 0) return offset;
    const double page = offset / pageSize;
    if (velocity > kPageFlickVelocity) return std::floor(page + 1) * pageSize;
    if (velocity < -kPageFlickVelocity) return std::ceil(page - 1) * pageSize;
    return std::round(page) * pageSize;
}

}  // namespace

ScrollView::ScrollView(Rect frame)
    : View(frame),
      pan_(std::make_shared<PanGestureRecognizer>([this](GestureRecognizer&) { panChanged(); })),
      pinch_(std::make_shared<PinchGestureRecognizer>([this](GestureRecognizer&) { pinchChanged(); })),
      indicators_(std::make_unique<ScrollIndicators>(*this)) {
    // Two fingers may pan while they pinch, as on the phone's photo viewers.
    pinch_->setShouldRecognizeSimultaneously([](const GestureRecognizer&, const GestureRecognizer& other) {
        return dynamic_cast<const PanGestureRecognizer*>(&other) != nullptr;
    });
    pan_->setShouldBegin([this](const GestureRecognizer&) { return shouldBeginDragging(); });
    addGestureRecognizer(pan_);
    addGestureRecognizer(pinch_);
    setClipsToBounds(true);  // content scrolled away must not draw over the views around
}

ScrollView::~ScrollView() {
    stopMotion();
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (!animated) {
        stopMotion();
        // A finger dragging meanwhile goes on from the new place, as when a looping pager re-centres.
        if (dragging_) {
            dragStartOffset_.x += offset.x - contentOffset().x;
            dragStartOffset_.y += offset.y - contentOffset().y;
        }
        return moveContentTo(offset);
    }
    if (offset == contentOffset()) return;
    startMotion(MotionKind::ScrollAnimation, offset, 0, kAnimatedScrollDuration);
}

void ScrollView::setContentInset(EdgeInsets inset, bool animated) {
    contentInset_ = inset;
    if (dragging_) return;
    // A glide already under way just lands inside the new limits.
    if (motion_ && motion_->kind != MotionKind::InsetAdjustment) {
        motion_->to = clampedOffset(motion_->to);
        return;
    }
    const Point inside = clampedOffset(contentOffset());
    // An adjustment still on its way to the earlier limits has nothing left to do: letting it run on
    // would carry the content out of the new ones.
    if (inside == contentOffset()) return stopMotion();
    if (!animated) {
        stopMotion();
        return moveContentTo(inside);
    }
    startMotion(MotionKind::InsetAdjustment, inside, 0, kAnimatedScrollDuration);
}

void ScrollView::flashScrollIndicators() {
    indicators_->flash();
}

void ScrollView::setScrollEnabled(bool on) {
    scrollEnabled_ = on;
    pan_->setEnabled(on);
}

Point ScrollView::minimumContentOffset() const {
    return {-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maximumContentOffset() const {
    const Point low = minimumContentOffset();
    const Size view = bounds().size;
    return {std::max(low.x, contentSize_.width + contentInset_.right - view.width),
            std::max(low.y, contentSize_.height + contentInset_.bottom - view.height)};
}

Point ScrollView::clampedOffset(Point offset) const {
    const Point low = minimumContentOffset();
    const Point high = maximumContentOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

bool ScrollView::canScrollHorizontally() const {
    return alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x;
}

bool ScrollView::canScrollVertically() const {
    return alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

// Dragging

void ScrollView::panChanged() {
    switch (pan_->state()) {
        case GestureState::Began:
            return beginDragging();
        case GestureState::Changed:
            return followFinger();
        case GestureState::Ended:
        case GestureState::Cancelled:
            return endDragging();
        default:
            return;
    }
}

// A drag that this view cannot follow in its main direction goes to an enclosing scroll view that can:
// a zoomed picture in a pager pans to its edge, and a drag on beyond the edge turns the page.
bool ScrollView::shouldBeginDragging() {
    const Point finger = pan_->translationInView(this);
    const Point move{-finger.x, -finger.y};
    if (canMoveContent(move)) return true;
    for (const View* v = superview(); v; v = v->superview()) {
        const auto* outer = dynamic_cast<const ScrollView*>(v);
        if (outer && outer->isScrollEnabled() && outer->canMoveContent(move)) return false;
    }
    return true;
}

// Whether the offset can go further along the main axis of `move` without leaving its limits.
bool ScrollView::canMoveContent(Point move) const {
    const Point now = contentOffset();
    const Point low = minimumContentOffset();
    const Point high = maximumContentOffset();
    if (std::abs(move.x) >= std::abs(move.y)) return move.x > 0 ? now.x < high.x : now.x > low.x;
    return move.y > 0 ? now.y < high.y : now.y > low.y;
}

void ScrollView::beginDragging() {
    stopMotion();
    dragging_ = true;
    lastFingerMove_ = RunLoop::main().now();
    // The drag starts where the content is, so a finger catching a stretched edge keeps it stretched.
    const Point now = contentOffset();
    const Point edge = clampedOffset(now);
    dragStartOffset_ = {edge.x + (now.x - edge.x) / kRubberBand, edge.y + (now.y - edge.y) / kRubberBand};
    pan_->setTranslation({0, 0}, this);
    if (delegate_) delegate_->scrollViewWillBeginDragging(*this);
}

double ScrollView::rubberBanded(double wanted, double low, double high) const {
    const double edge = std::clamp(wanted, low, high);
    return bounces_ ? edge + (wanted - edge) * kRubberBand : edge;
}

void ScrollView::followFinger() {
    lastFingerMove_ = RunLoop::main().now();
    const Point moved = pan_->translationInView(this);
    const Point low = minimumContentOffset();
    const Point high = maximumContentOffset();
    const Point current = contentOffset();
    // An axis that does not scroll stays where it is, even outside its limits.
    moveContentTo(
        {canScrollHorizontally() ? rubberBanded(dragStartOffset_.x - moved.x, low.x, high.x) : current.x,
         canScrollVertically() ? rubberBanded(dragStartOffset_.y - moved.y, low.y, high.y) : current.y});
}

void ScrollView::endDragging() {
    const Point velocity = releaseVelocity();
    Point target = restingOffset(velocity);
    if (delegate_) delegate_->scrollViewWillEndDragging(*this, velocity, target);
    target = clampedOffset(target);
    const bool outside = clampedOffset(contentOffset()) != contentOffset();
    dragging_ = false;
    notifyOffsetObservers();  // the phone sets the offset once more as the finger lifts
    const bool willDecelerate = distance(target, contentOffset()) > kRestDistance || outside;
    if (delegate_) delegate_->scrollViewDidEndDragging(*this, willDecelerate);
    if (!willDecelerate) return;
    if (delegate_) delegate_->scrollViewWillBeginDecelerating(*this);
    // The delegate may have moved the limits meanwhile (a pull-to-refresh header sets an inset): content
    // let go past an edge springs back to the edge as it is now.
    const double rate = pagingEnabled_ || outside ? kSnapRate : kDecelerationRate;
    startMotion(MotionKind::Deceleration, clampedOffset(outside ? contentOffset() : target), rate, 0);
}

// Content velocity: the finger's, the other way round; nothing when the finger rested before lifting.
Point ScrollView::releaseVelocity() const {
    if (RunLoop::main().now() - lastFingerMove_ > kRestTime) return {};
    const Point finger = pan_->velocityInView(this);
    return {canScrollHorizontally() ? -finger.x : 0, canScrollVertically() ? -finger.y : 0};
}

Point ScrollView::restingOffset(Point velocity) const {
    if (pagingEnabled_) return pageFor(velocity);
    const Point now = contentOffset();
    return clampedOffset({now.x + velocity.x / kDecelerationRate, now.y + velocity.y / kDecelerationRate});
}

Point ScrollView::pageFor(Point velocity) const {
    const Point now = contentOffset();
    const Size page = bounds().size;
    return clampedOffset(
        {pageOffset(now.x, velocity.x, page.width), pageOffset(now.y, velocity.y, page.height)});
}

// Motion on the clock

void ScrollView::moveContentTo(Point offset) {
    if (offset == contentOffset()) return;
    Rect moved = bounds();
    moved.origin = offset;
    setBounds(moved);
    indicators_->follow();
    notifyOffsetObservers();
    if (delegate_) delegate_->scrollViewDidScroll(*this);
}

void ScrollView::addContentOffsetObserver(const void* owner, OffsetObserver observer) {
    if (observer)
        offsetObservers_.push_back(
            std::make_shared<OffsetObserverEntry>(OffsetObserverEntry{owner, std::move(observer)}));
}

// An observer removed while the others are being told is marked, so it is not told either.
void ScrollView::removeContentOffsetObservers(const void* owner) {
    std::erase_if(offsetObservers_, [owner](const auto& entry) {
        entry->removed = entry->removed || entry->owner == owner;
        return entry->removed;
    });
}

void ScrollView::notifyOffsetObservers() {
    const auto observers = offsetObservers_;
    for (const auto& entry : observers) {
        if (!entry->removed) entry->observer(contentOffset());
    }
}

void ScrollView::startMotion(MotionKind kind, Point to, double rate, double duration) {
    motion_ = Motion{kind, contentOffset(), to, RunLoop::main().now(), rate, duration};
    if (!frameTimer_) frameTimer_ = RunLoop::main().addTimer(kFrameInterval, true, [this] { stepMotion(); });
}

void ScrollView::stopMotion() {
    motion_.reset();
    if (frameTimer_) RunLoop::main().cancel(frameTimer_);
    frameTimer_ = 0;
}

// A glide closes a fixed share of the remaining way per second, so a target moved on the way (by an inset)
// is followed smoothly; an animated scroll eases in and out over its duration.
void ScrollView::stepMotion() {
    if (!motion_) return stopMotion();
    Motion& motion = *motion_;
    const double now = RunLoop::main().now();
    Point next;
    bool arrived = false;
    if (motion.rate > 0) {
        const Point current = contentOffset();
        next = lerp(current, motion.to, 1 - std::exp(-motion.rate * (now - motion.start)));
        motion.start = now;
        arrived = distance(next, motion.to) < kRestDistance;
    } else {
        const double fraction = (now - motion.start) / motion.duration;
        next = lerp(motion.from, motion.to, animationCurveProgress(AnimationCurve::EaseInOut, fraction));
        arrived = fraction >= 1;
    }
    if (!arrived) return moveContentTo(next);
    const Motion finished = motion;
    stopMotion();
    moveContentTo(finished.to);
    if (!delegate_) return;
    if (finished.kind == MotionKind::Deceleration) delegate_->scrollViewDidEndDecelerating(*this);
    if (finished.kind == MotionKind::ScrollAnimation) delegate_->scrollViewDidEndScrollingAnimation(*this);
}

// A finger and a wheel on a moving view

bool ScrollView::catchGlide() {
    if (!isDecelerating()) return false;
    // Only a free glide inside the limits stops where it is; a page snap or a bounce back lands first.
    if (!pagingEnabled_ && clampedOffset(contentOffset()) == contentOffset()) {
        stopMotion();
        if (delegate_) delegate_->scrollViewDidEndDecelerating(*this);
    }
    return true;
}

// The wheel glides to where the notches point, as a flick would, so the delegate hears the same ending.
bool ScrollView::scrollByWheel(Point delta) {
    if (!scrollEnabled_ || dragging_) return false;
    // A turn of many small notches (a touchpad's) moves a pager one page, not one page a notch.
    if (pagingEnabled_ && isDecelerating()) return true;
    const Point from = isDecelerating() ? motion_->to : contentOffset();
    Point to = clampedOffset({from.x + delta.x, from.y + delta.y});
    if (pagingEnabled_) {
        const double beyondFlick = 2 * kPageFlickVelocity;  // one page further, however small the turn
        const auto page = [&](double offset, double move, double size) {
            return move == 0 ? offset : pageOffset(offset, move > 0 ? beyondFlick : -beyondFlick, size);
        };
        to = clampedOffset(
            {page(from.x, delta.x, bounds().width()), page(from.y, delta.y, bounds().height())});
    }
    if (distance(to, from) < kRestDistance) return false;  // at its edge: the view around may move
    if (!isDecelerating() && delegate_) delegate_->scrollViewWillBeginDecelerating(*this);
    startMotion(MotionKind::Deceleration, to, kSnapRate, 0);
    return true;
}

bool ScrollView::zoomByWheel(Point point, double steps) {
    if (maximumZoomScale_ <= minimumZoomScale_ || !delegate_ || !delegate_->viewForZoomingInScrollView(*this))
        return false;
    applyZoom(zoomScale_ * std::pow(2.0, steps / 2), point);  // two notches double the size
    return true;
}

// Zooming

void ScrollView::setZoomScale(double scale, bool animated) {
    const Point centre = bounds().center();
    if (!animated) return applyZoom(scale, centre);
    ViewAnimation::animate(kAnimatedScrollDuration, [&] { applyZoom(scale, centre); });
}

void ScrollView::pinchChanged() {
    switch (pinch_->state()) {
        case GestureState::Began:
            zooming_ = true;
            pinchStartScale_ = zoomScale_;
            return;
        case GestureState::Changed:
            return applyZoom(pinchStartScale_ * pinch_->scale(), pinch_->locationInView(this));
        default:
            zooming_ = false;
            return;
    }
}

// Scales the zooming view about `anchor` (content coordinates): the content under it stays put on screen.
void ScrollView::applyZoom(double scale, Point anchor) {
    View* zoomed = delegate_ ? delegate_->viewForZoomingInScrollView(*this) : nullptr;
    if (!zoomed || !std::isfinite(scale)) return;
    scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    const double ratio = scale / zoomScale_;
    const Point onScreen{anchor.x - contentOffset().x, anchor.y - contentOffset().y};
    zoomScale_ = scale;
    const Size base = zoomed->bounds().size;
    zoomed->setTransform(AffineTransform::makeScale(scale, scale));
    zoomed->setCenter({base.width * scale / 2, base.height * scale / 2});
    contentSize_ = {base.width * scale, base.height * scale};
    moveContentTo(clampedOffset({anchor.x * ratio - onScreen.x, anchor.y * ratio - onScreen.y}));
    delegate_->scrollViewDidZoom(*this);
}

}  // namespace platform
