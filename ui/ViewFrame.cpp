/*
 * Reads and rewrites single parts of a view's frame, and translates small mode numbers to and from
 * autoresizing bits. The frame setters go through changeFrame, which reads the frame, alters the
 * copy and sets it whole. The align and adjust functions share helpers that are handed the bits of
 * one axis, so the horizontal and vertical versions differ only in those bits. Nothing is kept
 * here: the view holds all the state.
 */
#include "ui/ViewFrame.h"

#include "platform/ui/view/View.h"

using platform::AutoresizingFlexibleBottomMargin;
using platform::AutoresizingFlexibleHeight;
using platform::AutoresizingFlexibleLeftMargin;
using platform::AutoresizingFlexibleRightMargin;
using platform::AutoresizingFlexibleTopMargin;
using platform::AutoresizingFlexibleWidth;
using platform::Rect;
using platform::View;

namespace {

// Change receives the copy by reference and edits it in place; whatever it leaves alone goes back
// as it was read.
template <class Change>
void changeFrame(View& view, Change change) {
    Rect frame = view.frame();
    change(frame);
    view.setFrame(frame);
}

// Clears the leading and trailing bits of one axis, then sets the ones the mode keeps flexible: keeping
// the leading distance makes the trailing margin flexible, and the other way round.
void setAlignMode(View& view, int mode, unsigned leading, unsigned trailing) {
    // Both bits are cleared before one is chosen, so a mode outside 0 to 2 leaves the axis with
    // neither.
    unsigned mask = view.autoresizingMask() & ~(leading | trailing);
    if (mode == 0) mask |= trailing;
    if (mode == 1) mask |= leading;
    if (mode == 2) mask |= leading | trailing;
    view.setAutoresizingMask(mask);
}

int alignMode(const View& view, unsigned leading, unsigned trailing) {
    const unsigned mask = view.autoresizingMask();
    // Both bits have to be tested first: a centred view also has the leading bit and would
    // otherwise read as 1.
    if ((mask & leading) && (mask & trailing)) return 2;
    // Neither bit reads as 0, the same as trailing alone, so setting mode 5 reads back as 0.
    return (mask & leading) ? 1 : 0;
}

void setFlexible(View& view, unsigned bit, bool on) {
    view.setAutoresizingMask(on ? view.autoresizingMask() | bit : view.autoresizingMask() & ~bit);
}

}  // namespace

float left(const View& view) {
    return static_cast<float>(view.frame().minX());
}
float top(const View& view) {
    return static_cast<float>(view.frame().minY());
}
float width(const View& view) {
    return static_cast<float>(view.frame().width());
}
float height(const View& view) {
    return static_cast<float>(view.frame().height());
}
float bottom(const View& view) {
    return top(view) + height(view);
}
float right(const View& view) {
    return left(view) + width(view);
}

void setLeft(View& view, float x) {
    changeFrame(view, [x](Rect& frame) { frame.origin.x = x; });
}
void setTop(View& view, float y) {
    changeFrame(view, [y](Rect& frame) { frame.origin.y = y; });
}
// The origin stays, so the right edge moves: with x 10, going from width 50 to 80 takes right()
// from 60 to 90.
void setWidth(View& view, float w) {
    changeFrame(view, [w](Rect& frame) { frame.size.width = w; });
}
void setHeight(View& view, float h) {
    changeFrame(view, [h](Rect& frame) { frame.size.height = h; });
}
platform::Size size(const View& view) {
    return view.frame().size;
}
platform::Point origin(const View& view) {
    return view.frame().origin;
}
void setSize(View& view, platform::Size size) {
    changeFrame(view, [size](Rect& frame) { frame.size = size; });
}
void setOrigin(View& view, platform::Point origin) {
    changeFrame(view, [origin](Rect& frame) { frame.origin = origin; });
}

void setFullAdjust(View& view) {
    view.setAutoresizingMask(platform::AutoresizingAll);
}

void clearColor(View& view) {
    view.setBackgroundColor(platform::Color::clear());
}

void adjustAddSubView(View& view, std::shared_ptr<View> child) {
    if (!child) return;
    // Bounds rather than frame, because a child's frame is expressed in its parent's own
    // coordinates.
    child->setFrame(view.bounds());
    setFullAdjust(*child);
    // The pointer is moved away only here, after the last use of the child.
    view.addSubview(std::move(child));
}

int horizontalAlignMode(const View& view) {
    return alignMode(view, AutoresizingFlexibleLeftMargin, AutoresizingFlexibleRightMargin);
}
void setHorizontalAlignMode(View& view, int mode) {
    setAlignMode(view, mode, AutoresizingFlexibleLeftMargin, AutoresizingFlexibleRightMargin);
}
int verticalAlignMode(const View& view) {
    return alignMode(view, AutoresizingFlexibleTopMargin, AutoresizingFlexibleBottomMargin);
}
void setVerticalAlignMode(View& view, int mode) {
    setAlignMode(view, mode, AutoresizingFlexibleTopMargin, AutoresizingFlexibleBottomMargin);
}
int horizontalAdjustMode(const View& view) {
    return (view.autoresizingMask() & AutoresizingFlexibleWidth) ? 1 : 0;
}
void setHorizontalAdjustMode(View& view, int mode) {
    // Only 1 turns the bit on; 0, 2 or a negative mode clears it.
    setFlexible(view, AutoresizingFlexibleWidth, mode == 1);
}
int verticalAdjustMode(const View& view) {
    return (view.autoresizingMask() & AutoresizingFlexibleHeight) ? 1 : 0;
}
void setVerticalAdjustMode(View& view, int mode) {
    setFlexible(view, AutoresizingFlexibleHeight, mode == 1);
}
