/*
 * Wraps, measures and draws editable text inside fixed insets, and passes editing events to an
 * optional delegate. Measuring and drawing share one text block, so the two agree on where lines
 * break.
 */
#include "platform/ui/TextView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {

void TextView::setEditable(bool editable) {
    editable_ = editable;
    // Forced, so shouldEndEditing cannot keep the keyboard on a view that is now read-only.
    if (!editable) endEditing(true);
}

TextBlock TextView::block() const {
    // The inset comes off both sides; the zero height and zero line count mean no limit.
    return {text(), font_, {bounds().width() - 2 * kTextInsetX, 0}, LineBreakMode::WordWrap, 0};
}

Rect TextView::textRect() const {
    const Size size = TextMeasurer::shared().measure(block()).size;
    return Rect::make(bounds().minX() + kTextInsetX, bounds().minY() + kTextInsetY, size.width, size.height);
}

void TextView::drawContent(cairo_t* context) const {
    // Lines are aligned within the wrapping width, so the origin is the inset corner whatever the alignment.
    drawText(context, block(), textAlignment_, textRect().origin, textColor_);
}

void TextView::didBeginEditing() {
    if (delegate_) delegate_->textViewDidBeginEditing(*this);
}

void TextView::didEndEditing() {
    if (delegate_) delegate_->textViewDidEndEditing(*this);
}

bool TextView::shouldChangeText(TextRange range, const std::string& replacement) {
    // Without a delegate every edit is allowed.
    return !delegate_ || delegate_->textViewShouldChangeTextInRange(*this, range, replacement);
}

void TextView::textDidChange() {
    // The delegate hears of the change before the notification's observers do.
    if (delegate_) delegate_->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(TextViewTextDidChangeNotification, this);
}

}  // namespace platform
