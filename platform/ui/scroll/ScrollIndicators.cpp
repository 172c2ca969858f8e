#include "platform/ui/scroll/ScrollIndicators.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/scroll/ScrollView.h"

#include <algorithm>

namespace platform {

namespace {

const Color kBarColor{0, 0, 0, 0.35};

// Where a bar lies along its axis: its length shows the share of the content in sight, its place how far
// the content has moved between its limits.
struct Run {
    double start;
    double length;
};

Run barRun(double visible, double content, double offset, double lowest, double highest) {
    constexpr double inset = ScrollIndicators::kInset;
    const double track = std::max(visible - 2 * inset, 0.0);
    const double length =
        std::min(track, std::max(ScrollIndicators::kMinimumLength, track * visible / content));
    const double fraction =
        highest > lowest ? std::clamp((offset - lowest) / (highest - lowest), 0.0, 1.0) : 0;
    return {offset + inset + fraction * (track - length), length};
}

}  // namespace

ScrollIndicators::~ScrollIndicators() {
    if (fadeTimer_) RunLoop::main().cancel(fadeTimer_);
}

void ScrollIndicators::flash() {
    remove();
    const Point low = owner_.minimumContentOffset(), high = owner_.maximumContentOffset();
    if (owner_.showsVerticalScrollIndicator() && high.y > low.y) vertical_ = makeBar();
    if (owner_.showsHorizontalScrollIndicator() && high.x > low.x) horizontal_ = makeBar();
    if (!vertical_ && !horizontal_) return;
    place();
    fadeTimer_ = RunLoop::main().performAfterDelay(kHoldSeconds, [this] {
        fadeTimer_ = 0;
        fadeOut();
    });
}

void ScrollIndicators::follow() {
    if (vertical_ || horizontal_) place();
}

std::shared_ptr<View> ScrollIndicators::makeBar() {
    auto bar = std::make_shared<View>();
    bar->setBackgroundColor(kBarColor);
    bar->layer().setCornerRadius(kThickness / 2);
    bar->setUserInteractionEnabled(false);
    owner_.addSubview(bar);  // over the content
    return bar;
}

// The bars stand in the content's coordinates, at the edges of the part in sight.
void ScrollIndicators::place() {
    const Rect shown = owner_.bounds();
    const Size content = owner_.contentSize();
    const Point low = owner_.minimumContentOffset(), high = owner_.maximumContentOffset();
    if (vertical_) {
        const Run run = barRun(shown.height(), content.height, shown.minY(), low.y, high.y);
        vertical_->setFrame(
            Rect::make(shown.maxX() - kInset - kThickness, run.start, kThickness, run.length));
    }
    if (horizontal_) {
        const Run run = barRun(shown.width(), content.width, shown.minX(), low.x, high.x);
        horizontal_->setFrame(
            Rect::make(run.start, shown.maxY() - kInset - kThickness, run.length, kThickness));
    }
}

void ScrollIndicators::fadeOut() {
    const std::weak_ptr<View> vertical = vertical_, horizontal = horizontal_;
    ViewAnimation::animate(
        kFadeSeconds, 0, AnimationOptionAllowUserInteraction,
        [&] {
            for (View* bar : {vertical_.get(), horizontal_.get()})
                if (bar) bar->setAlpha(0);
        },
        [this, owner = owner_.weak_from_this(), vertical, horizontal](bool finished) {
            // The scroll view may have gone meanwhile; a newer flash has made bars of its own and these
            // are already gone.
            if (!owner.lock() || !finished) return;
            if (vertical.lock() == vertical_ && horizontal.lock() == horizontal_) remove();
        });
}

void ScrollIndicators::remove() {
    if (fadeTimer_) RunLoop::main().cancel(fadeTimer_);
    fadeTimer_ = 0;
    for (auto* bar : {&vertical_, &horizontal_}) {
        if (*bar) (*bar)->removeFromSuperview();
        bar->reset();
    }
}

}  // namespace platform
