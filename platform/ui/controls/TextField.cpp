#include "platform/ui/controls/TextField.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/view/RoundedRect.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kRoundedRectInset = 7;  // text keeps clear of the rounded border
// A field whose box shows its focus keeps its text a little off its edges.
constexpr double kBoxedInset = TextInputView::kFocusRingWidth + 1;
constexpr double kRoundedRectRadius = 5;
constexpr double kClearButtonSize = 19;
constexpr double kClearButtonMargin = 5;
constexpr double kClearButtonTapSlop = 5;  // a fingertip is bigger than the little circle
constexpr double kCaretRoom = 2;           // the caret past the last character still shows
// Lighter than any typed text, yet read easily (4.5:1) on the white boxes fields sit in.
const Color kPlaceholderColor = Color::white(0.45, 1);
const Color kClearButtonColor = Color::white(0.7, 1);
const Color kBorderColor = Color::white(0.75, 1);

void drawClearButton(cairo_t* context, const Rect& rect) {
    fillRoundedRect(context, rect, rect.width() / 2, kClearButtonColor);
    const double arm = rect.width() / 5;
    cairo_set_source_rgba(context, 1, 1, 1, 1);
    cairo_set_line_width(context, 1.5);
    cairo_move_to(context, rect.midX() - arm, rect.midY() - arm);
    cairo_line_to(context, rect.midX() + arm, rect.midY() + arm);
    cairo_move_to(context, rect.midX() + arm, rect.midY() - arm);
    cairo_line_to(context, rect.midX() - arm, rect.midY() + arm);
    cairo_stroke(context);
}

void drawRoundedBorder(cairo_t* context, const Rect& bounds) {
    const Rect outline = bounds.insetBy(0.5, 0.5);
    fillRoundedRect(context, outline, kRoundedRectRadius, {1, 1, 1, 1});
    appendRoundedRect(context, outline, kRoundedRectRadius);
    cairo_set_source_rgba(context, kBorderColor.red, kBorderColor.green, kBorderColor.blue,
                          kBorderColor.alpha);
    cairo_set_line_width(context, 1);
    cairo_stroke(context);
}

}  // namespace

void TextField::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) endEditing(true);
}

void TextField::insertReturn() {
    if (delegate_) delegate_->textFieldShouldReturn(*this);
}

bool TextField::clear() {
    if (delegate_ && !delegate_->textFieldShouldClear(*this)) return false;
    changeText("");
    return true;
}

bool TextField::isClearButtonShown() const {
    if (text().empty()) return false;
    switch (clearButtonMode_) {
        case ClearButtonMode::Never:
            return false;
        case ClearButtonMode::WhileEditing:
            return isEditing();
        case ClearButtonMode::UnlessEditing:
            return !isEditing();
        case ClearButtonMode::Always:
            return true;
    }
    return false;
}

Rect TextField::clearButtonRect() const {
    if (!isClearButtonShown()) return {};
    const Rect b = bounds();
    return Rect::make(b.maxX() - kClearButtonMargin - kClearButtonSize,
                      b.minY() + (b.height() - kClearButtonSize) / 2, kClearButtonSize, kClearButtonSize);
}

Rect TextField::textRect() const {
    const Rect b = bounds();
    // A field with neither a border nor a box draws its focus ring itself, rounded as a box's: its text
    // and caret keep the rounded border's room from it.
    const double inset =
        borderStyle_ == TextBorderStyle::RoundedRect || !ringsItsBox() ? kRoundedRectInset : kBoxedInset;
    const Rect clearButton = clearButtonRect();
    const double right = clearButton.isEmpty() ? b.maxX() - inset : clearButton.minX();
    const double lineHeight = std::ceil(font_.lineHeight());
    const double slack = b.height() - lineHeight;
    const double y = verticalAlignment_ == ContentVerticalAlignment::Top      ? 0
                     : verticalAlignment_ == ContentVerticalAlignment::Center ? slack / 2
                                                                              : slack;
    return Rect::make(b.minX() + inset, b.minY() + y, right - b.minX() - inset, lineHeight);
}

TextBlock TextField::lineBlock(const std::string& text) const {
    return {text, font_, {textRect().width(), 0}, LineBreakMode::TailTruncation, 1};
}

// While editing the whole line shows, never truncated: it is as wide as the box or as its text.
TextBlock TextField::editingBlock() const {
    const double natural = TextMeasurer::shared().sizeOfText(text(), font_, {}).width;
    return {
        text(), font_, {std::max(textRect().width(), natural + kCaretRoom), 0}, LineBreakMode::WordWrap, 1};
}

// A line longer than the box slides left so that the caret stays inside it.
Point TextField::editingOrigin() const {
    const Rect line = textRect();
    const double caretX = caretRectInText(editingBlock(), textAlignment_, byteOffset(caretIndex())).minX();
    return {line.minX() - std::max(0.0, caretX - (line.width() - kCaretRoom)), line.minY()};
}

std::size_t TextField::caretIndexAt(Point point) const {
    const Point origin = editingOrigin();
    return indexOfByte(
        caretIndexInText(editingBlock(), textAlignment_, {point.x - origin.x, point.y - origin.y}));
}

Rect TextField::caretRect() const {
    const Point origin = editingOrigin();
    const Rect caret = caretRectInText(editingBlock(), textAlignment_, byteOffset(caretIndex()));
    return Rect::make(origin.x + caret.minX(), textRect().minY(), 0, textRect().height());
}

void TextField::drawEditedText(cairo_t* context) const {
    const Rect line = textRect();
    const Point origin = editingOrigin();
    const TextBlock block = editingBlock();
    cairo_save(context);
    cairo_rectangle(context, line.minX(), bounds().minY(), line.width(), bounds().height());
    cairo_clip(context);
    drawSelection(context, block, textAlignment_, origin);
    drawText(context, block, textAlignment_, origin, textColor_);
    cairo_restore(context);
}

// The placeholder starts past the caret's box, which an empty field shows where its first character
// will stand: the caret stands just before the placeholder rather than on its first stroke. It starts
// there while the field is not edited too, so it does not shift when the focus comes.
void TextField::drawPlaceholder(cairo_t* context) const {
    const Rect line = textRect();
    const double indent = kCaretWidth;
    const TextBlock block{placeholder_, font_, {line.width() - indent, 0}, LineBreakMode::TailTruncation, 1};
    drawText(context, block, textAlignment_, {line.minX() + indent, line.minY()}, kPlaceholderColor);
}

void TextField::drawContent(cairo_t* context) const {
    const bool rounded = borderStyle_ == TextBorderStyle::RoundedRect;
    if (rounded) drawRoundedBorder(context, bounds());
    if (text().empty()) {
        drawPlaceholder(context);
    } else if (isEditing()) {
        drawEditedText(context);
    } else {
        drawText(context, lineBlock(text()), textAlignment_, textRect().origin, textColor_);
    }
    if (isEditing()) drawCaret(context, caretRect());
    if (const Rect button = clearButtonRect(); !button.isEmpty()) drawClearButton(context, button);
    drawFocusRing(context, rounded ? kRoundedRectRadius : 0);
}

void TextField::didBeginEditing() {
    if (delegate_) delegate_->textFieldDidBeginEditing(*this);
}

void TextField::didEndEditing() {
    if (delegate_) delegate_->textFieldDidEndEditing(*this);
}

bool TextField::shouldChangeText(TextRange range, const std::string& replacement) {
    return !delegate_ || delegate_->textFieldShouldChangeCharactersInRange(*this, range, replacement);
}

void TextField::textDidChange() {
    if (onEditingChanged) onEditingChanged(*this);
    NotificationCenter::defaultCenter().post(TextFieldTextDidChangeNotification, this);
}

void TextField::tapped(Point point) {
    // The button must have been showing when the finger lifted, not just appear with the focus.
    const bool onClearButton =
        isClearButtonShown() &&
        clearButtonRect().insetBy(-kClearButtonTapSlop, -kClearButtonTapSlop).containsPoint(point);
    if (onClearButton) {
        if (becomeFirstResponder()) clear();
        return;
    }
    TextInputView::tapped(point);
}

}  // namespace platform
