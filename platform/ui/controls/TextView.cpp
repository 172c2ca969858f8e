/*
 * Lays out, scrolls and draws wrapped editable text. Drawing, caret placement and hit testing
 * share one block and the origin from textRect, so they agree on where each line stands. The
 * stored offset changes only when the caret or the wheel scrolls; layout and scrolling cap it at
 * the current maximum, since the text may have shrunk meanwhile.
 */
#include "platform/ui/controls/TextView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/text/TextMeasurer.h"

#include <cairo.h>

#include <algorithm>

namespace platform {

void TextView::setEditable(bool editable) {
    editable_ = editable;
    // The flag is already down here, so code run by the end of editing sees a view that is not
    // editable.
    if (!editable) endEditing(true);
}

TextBlock TextView::block() const {
    return {text(), font_, {bounds().width() - 2 * kTextInsetX, 0}, LineBreakMode::WordWrap, 0};
}

double TextView::maximumTextOffset() const {
    const double height = TextMeasurer::shared().measure(block()).size.height;
    // Text 200 high in a box of 100 scrolls by up to 200 + 16 - 100 = 116; text that fits gives 0,
    // which keeps the clamps' range valid.
    return std::max(0.0, height + 2 * kTextInsetY - bounds().height());
}

Rect TextView::textRect() const {
    const Size size = TextMeasurer::shared().measure(block()).size;
    // Text replaced silently may be shorter than the offset it was scrolled to.
    const double offset = std::min(textOffset_, maximumTextOffset());
    return Rect::make(bounds().minX() + kTextInsetX, bounds().minY() + kTextInsetY - offset, size.width,
                      size.height);
}

Rect TextView::caretRect() const {
    const Point origin = textRect().origin;
    return caretRectInText(block(), textAlignment_, byteOffset(caretIndex())).offsetBy(origin.x, origin.y);
}

std::size_t TextView::caretIndexAt(Point point) const {
    const Point origin = textRect().origin;
    return indexOfByte(caretIndexInText(block(), textAlignment_, {point.x - origin.x, point.y - origin.y}));
}

// The caret stays a line inset inside the box, so the user always sees what is typed.
void TextView::scrollToCaret() {
    const Rect caret = caretRectInText(block(), textAlignment_, byteOffset(caretIndex()));
    double offset = std::min(textOffset_, maximumTextOffset());
    offset = std::min(offset, caret.minY());
    // A caret from 110 to 125 in a box of 100 needs an offset of at least 125 + 16 - 100 = 41,
    // leaving its bottom 8 above the edge. Applied after the upper limit, this one wins in a box
    // too low for both.
    offset = std::max(offset, caret.maxY() + 2 * kTextInsetY - bounds().height());
    textOffset_ = std::clamp(offset, 0.0, maximumTextOffset());
}

bool TextView::scrollByWheel(Point delta) {
    const double shown = std::min(textOffset_, maximumTextOffset());
    const double offset = std::clamp(shown + delta.y, 0.0, maximumTextOffset());
    // Compared with the capped offset, so false means the visible text did not move.
    if (offset == shown) return false;
    textOffset_ = offset;
    return true;
}

void TextView::drawContent(cairo_t* context) const {
    const Rect box = bounds();
    cairo_save(context);
    cairo_rectangle(context, box.minX(), box.minY(), box.width(), box.height());
    cairo_clip(context);
    // Lines are aligned within the wrapping width, so the origin is the inset corner whatever the alignment.
    const Point origin = textRect().origin;
    const TextBlock text = block();
    drawSelection(context, text, textAlignment_, origin);
    drawText(context, text, textAlignment_, origin, textColor_);
    if (isFirstResponder()) drawCaret(context, caretRect());
    // The clip ends here, so the focus ring is drawn outside its limits.
    cairo_restore(context);
    drawFocusRing(context);
}

void TextView::didBeginEditing() {
    if (delegate_) delegate_->textViewDidBeginEditing(*this);
}

void TextView::didEndEditing() {
    if (delegate_) delegate_->textViewDidEndEditing(*this);
}

bool TextView::shouldChangeText(TextRange range, const std::string& replacement) {
    return !delegate_ || delegate_->textViewShouldChangeTextInRange(*this, range, replacement);
}

void TextView::textDidChange() {
    if (delegate_) delegate_->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(TextViewTextDidChangeNotification, this);
}

}  // namespace platform
