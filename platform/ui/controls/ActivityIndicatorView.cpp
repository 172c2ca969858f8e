/*
 * Draws a ring of spokes whose brightness is worked out from the main run loop's clock at each
 * drawing. Starting stores only the start time, and drawContent asks leadingSpoke which spoke is
 * brightest at that moment, so no per-frame state is kept. Visibility follows the animation as
 * long as hidesWhenStopped is set.
 */
#include "platform/ui/controls/ActivityIndicatorView.h"

#include "platform/core/RunLoop.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

Size sizeFor(ActivityIndicatorStyle style) {
    const double side = style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20;
    return {side, side};
}

}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : ActivityIndicatorView(Rect{{}, sizeFor(style)}, style) {}

ActivityIndicatorView::ActivityIndicatorView(Rect frame, ActivityIndicatorStyle style)
    : View(frame), style_(style) {
    setHidden(hidesWhenStopped_);
}

Color ActivityIndicatorView::color() const {
    return style_ == ActivityIndicatorStyle::Gray ? Color::white(0.5, 1) : Color::white(1, 1);
}

void ActivityIndicatorView::startAnimating() {
    // A second start must not reset the start time, or the ring would jump back to twelve o'clock.
    if (animating_) return;
    animating_ = true;
    startTime_ = RunLoop::main().now();
    if (hidesWhenStopped_) setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (!animating_) setHidden(hides);  // the sign shows at rest once it no longer hides
}

int ActivityIndicatorView::leadingSpoke() const {
    if (!animating_) return 0;
    const double turns = RunLoop::main().now() - startTime_;  // one turn a second
    // After 0.5 seconds the leader is spoke 6; after 1.25 seconds floor(15) wraps round to spoke
    // 3.
    return int(std::floor(turns * kSpokeCount)) % kSpokeCount;
}

void ActivityIndicatorView::drawContent(cairo_t* context) const {
    constexpr double kFaintest = 0.25;  // the spoke just behind the leader, so the ring always shows whole
    const Rect area = bounds();
    const double radius = std::min(area.width(), area.height()) / 2;
    // Written as a negation so that a NaN radius is turned away along with zero and negative ones.
    if (!(radius > 0)) return;
    const Color spoke = color();
    const int leader = leadingSpoke();
    cairo_set_line_width(context, radius / 5);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    for (int index = 0; index < kSpokeCount; ++index) {
        // Adding the count keeps the remainder from going negative. With leader 2, spoke 1 is 1
        // behind, while spoke 3 is 11 behind and gets the faintest 0.25.
        const int behind = (leader - index + kSpokeCount) % kSpokeCount;
        const double fade = 1 - (1 - kFaintest) * behind / (kSpokeCount - 1);
        // Clockwise from twelve o'clock, with y growing downwards.
        const double angle = 2 * std::numbers::pi * index / kSpokeCount;
        const double dx = std::sin(angle), dy = -std::cos(angle);
        cairo_set_source_rgba(context, spoke.red, spoke.green, spoke.blue, spoke.alpha * fade);
        cairo_move_to(context, area.midX() + dx * radius * 0.5, area.midY() + dy * radius * 0.5);
        cairo_line_to(context, area.midX() + dx * radius * 0.9, area.midY() + dy * radius * 0.9);
        cairo_stroke(context);
    }
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    return sizeFor(style_);
}

}  // namespace platform
