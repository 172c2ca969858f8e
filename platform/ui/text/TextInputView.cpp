#include "platform/ui/text/TextInputView.h"

#include "platform/core/Text.h"
#include "platform/ui/text/FirstResponder.h"
#include "platform/ui/view/ChangedAreas.h"
#include "platform/ui/view/LayerVisibility.h"
#include "platform/ui/view/RoundedRect.h"
#include "platform/ui/view/Touch.h"

#include <cairo.h>

#include <algorithm>

namespace platform {
namespace {

const Color kFocusColor = Color::fromRGBA255(64, 132, 214);
const Color kSelectionColor = Color::fromRGBA255(64, 132, 214, 77);

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

void setSource(cairo_t* context, Color color) {
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
}

// A field without a border of its own mostly stands in a box that draws one (a framed row, a white
// rounded panel). Its focus ring is then that border, drawn in the focus colour: it follows the box's
// corners, covers no second outline and keeps the box's room around the text. A view with a border of
// its own rings that border the same way.
View* borderedBox(const TextInputView& input) {
    if (input.layer().borderWidth() > 0) return const_cast<TextInputView*>(&input);
    View* box = input.superview();
    return box && box->layer().borderWidth() > 0 ? box : nullptr;
}

// The one focused view's box, with the border it had before the focus came.
struct RingedBox {
    std::weak_ptr<View> box;
    Color color;
    double width = 0;
};

RingedBox& ringedBox() {
    static RingedBox ringed;
    return ringed;
}

void ringBoxOf(const TextInputView& input) {
    View* box = borderedBox(input);
    if (!box) return;
    ringedBox() = {box->weak_from_this(), box->layer().borderColor(), box->layer().borderWidth()};
    box->layer().setBorderColor(kFocusColor);
    box->layer().setBorderWidth(TextInputView::kFocusRingWidth);
}

void unringBox() {
    RingedBox& ringed = ringedBox();
    if (const auto box = ringed.box.lock()) {
        box->layer().setBorderColor(ringed.color);
        box->layer().setBorderWidth(ringed.width);
    }
    ringed = {};
}

// What the caret covers.
Rect caretBox(const Rect& caret) {
    constexpr double width = TextInputView::kCaretWidth;
    return Rect::make(caret.minX() - width / 2, caret.minY(), width, caret.height());
}

}  // namespace

TextInputView::~TextInputView() {
    stopBlink();
    // No questions and no news from a view that is going away; the keyboard just goes down.
    if (!isFirstResponder()) return;
    FirstResponder::setCurrent(nullptr);
    unringBox();
}

void TextInputView::setText(std::string text) {
    text_ = std::move(text);
    const std::size_t end = utf16Length(text_);
    selection_ = {end, 0};
    anchor_ = end;
}

// An index inside a surrogate pair moves back to the pair's start.
std::size_t TextInputView::snapped(std::size_t index) const {
    const std::u16string units = toUtf16(text_);
    index = std::min(index, units.size());
    if (index > 0 && index < units.size() && isLowSurrogate(units[index])) --index;
    return index;
}

void TextInputView::setSelectedRange(TextRange range) {
    const std::size_t start = snapped(range.location);
    const std::size_t end = std::max(start, snapped(range.location + range.length));
    selection_ = {start, end - start};
    anchor_ = start;
    restartBlink();
    selectionDidChange();
}

std::string TextInputView::selectedText() const {
    return utf16Slice(text_, selection_.location, selection_.length);
}

void TextInputView::selectAll() {
    setSelectedRange({0, utf16Length(text_)});
}

// Up on the first line goes to the start, down on the last to the end, as on a desktop.
std::size_t TextInputView::movedIndex(CaretMove move, std::size_t head) const {
    const Rect caret = caretRect();
    const double farAway = 1e6;
    switch (move) {
        case CaretMove::Left:
            return head == 0 ? 0 : snapped(head - 1);
        case CaretMove::Right:
            return snapped(head + 1) == head ? snapped(head + 2) : snapped(head + 1);
        case CaretMove::Up: {
            const std::size_t above = caretIndexAt({caret.midX(), caret.minY() - caret.height() / 2});
            return above == head ? 0 : above;
        }
        case CaretMove::Down: {
            const std::size_t below = caretIndexAt({caret.midX(), caret.maxY() + caret.height() / 2});
            return below == head ? utf16Length(text_) : below;
        }
        case CaretMove::LineStart:
            return caretIndexAt({-farAway, caret.midY()});
        case CaretMove::LineEnd:
            return caretIndexAt({farAway, caret.midY()});
    }
    return head;
}

std::size_t TextInputView::caretIndex() const {
    return anchor_ == selection_.location ? selection_.location + selection_.length : selection_.location;
}

std::size_t TextInputView::byteOffset(std::size_t index) const {
    return utf16Slice(text_, 0, index).size();
}

std::size_t TextInputView::indexOfByte(std::size_t offset) const {
    return utf16Length(std::string_view(text_).substr(0, std::min(offset, text_.size())));
}

void TextInputView::moveCaret(CaretMove move, bool extending) {
    const std::size_t start = selection_.location;
    const std::size_t end = start + selection_.length;
    // The moving end is the one away from the anchor; without Shift, Left and Right collapse a selection
    // to its side.
    const std::size_t head = caretIndex();
    std::size_t to = movedIndex(move, head);
    if (!extending && selection_.length > 0 && move == CaretMove::Left) to = start;
    if (!extending && selection_.length > 0 && move == CaretMove::Right) to = end;
    to = snapped(to);
    const std::size_t anchor = extending ? anchor_ : to;
    selection_ = {std::min(anchor, to), std::max(anchor, to) - std::min(anchor, to)};
    anchor_ = anchor;
    restartBlink();
    selectionDidChange();
}

bool TextInputView::isFirstResponder() const {
    return FirstResponder::current() == this;
}

bool TextInputView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canEdit() || !shouldBeginEditing()) return false;
    if (TextInputView* previous = FirstResponder::current(); previous && !previous->resign(false, true))
        return false;
    FirstResponder::setCurrent(this);
    ringBoxOf(*this);
    restartBlink();
    didBeginEditing();
    return true;
}

bool TextInputView::endEditing(bool force) {
    return resign(force, false);
}

bool TextInputView::resign(bool force, bool keyboardStays) {
    if (!isFirstResponder()) return true;
    if (!force && !shouldEndEditing()) return false;
    FirstResponder::setCurrent(nullptr, keyboardStays);
    unringBox();
    stopBlink();
    didEndEditing();
    return true;
}

bool TextInputView::insertText(std::string_view text) {
    if (text.empty()) return false;
    return replaceText(selection_, text);
}

bool TextInputView::deleteBackward() {
    if (selection_.length > 0) return replaceText(selection_, "");
    const std::size_t caret = selection_.location;
    if (caret == 0) return false;
    const std::size_t from = snapped(caret - 1);
    return replaceText({from, caret - from}, "");
}

bool TextInputView::deleteForward() {
    if (selection_.length > 0) return replaceText(selection_, "");
    const std::size_t caret = selection_.location;
    const std::size_t length = utf16Length(text_);
    if (caret >= length) return false;
    std::size_t to = snapped(caret + 1);
    if (to == caret) to = std::min(length, caret + 2);  // a surrogate pair goes whole
    return replaceText({caret, to - caret}, "");
}

bool TextInputView::replaceText(TextRange range, std::string_view replacement) {
    if (!shouldChangeText(range, std::string(replacement))) return false;
    text_ = utf16ReplaceRange(text_, range.location, range.length, replacement);
    const std::size_t caret = snapped(range.location + utf16Length(replacement));
    selection_ = {caret, 0};
    anchor_ = caret;
    restartBlink();
    textDidChange();
    selectionDidChange();
    return true;
}

void TextInputView::changeText(std::string text) {
    setText(std::move(text));
    textDidChange();
    selectionDidChange();
}

void TextInputView::tapped(Point point) {
    if (!becomeFirstResponder()) return;
    const std::size_t caret = snapped(caretIndexAt(point));
    selection_ = {caret, 0};
    anchor_ = caret;
    restartBlink();
    selectionDidChange();
}

// The caret shows at once after every move or edit, so it is never lost while the user types.
void TextInputView::restartBlink() {
    caretShown_ = true;
    if (!isFirstResponder()) return;
    stopBlink();
    blinkTimer_ = RunLoop::main().addTimer(kCaretBlinkInterval, true, [this] {
        caretShown_ = !caretShown_;
        markBlinkChanged();
    });
}

// A blink changes nothing but the caret's box, and the box it was last drawn in (or left out of) if it
// has moved since.
void TextInputView::markBlinkChanged() const {
    Rect area = caretBox(caretRect());
    if (drawnCaret_) area = area.unionWith(*drawnCaret_);
    ChangedAreas::shared().markOnlyChange(areaOnScreen(layer(), area));
}

void TextInputView::stopBlink() {
    if (blinkTimer_) RunLoop::main().cancel(blinkTimer_);
    blinkTimer_ = 0;
}

bool TextInputView::ringsItsBox() const {
    return borderedBox(*this) != nullptr;
}

void TextInputView::drawFocusRing(cairo_t* context, double cornerRadius) const {
    if (!isFirstResponder() || ringsItsBox()) return;
    const Rect ring = bounds().insetBy(kFocusRingWidth / 2, kFocusRingWidth / 2);
    cairo_save(context);
    setSource(context, kFocusColor);
    cairo_set_line_width(context, kFocusRingWidth);
    // Without a drawn outline of its own the view's shape is its layer's; a square ring around a borderless
    // view would read as a stray frame beside the app's rounded boxes.
    const double layerRadius = layer().cornerRadius();
    appendRoundedRect(context, ring,
                      cornerRadius > 0  ? cornerRadius
                      : layerRadius > 0 ? layerRadius
                                        : kLooseRingRadius);
    cairo_stroke(context);
    cairo_restore(context);
}

void TextInputView::drawSelection(cairo_t* context, const TextBlock& block, TextAlignment alignment,
                                  Point origin) const {
    if (selection_.length == 0) return;
    const auto rects = selectionRectsInText(block, alignment, byteOffset(selection_.location),
                                            byteOffset(selection_.location + selection_.length));
    cairo_save(context);
    setSource(context, kSelectionColor);
    for (const Rect& rect : rects)
        cairo_rectangle(context, origin.x + rect.minX(), origin.y + rect.minY(), rect.width(), rect.height());
    cairo_fill(context);
    cairo_restore(context);
}

void TextInputView::drawCaret(cairo_t* context, const Rect& caret) const {
    const Rect box = caretBox(caret);
    drawnCaret_ = box;
    if (!isCaretShown() || selection_.length > 0) return;
    cairo_save(context);
    setSource(context, kFocusColor);
    cairo_rectangle(context, box.minX(), box.minY(), box.width(), box.height());
    cairo_fill(context);
    cairo_restore(context);
}

void TextInputView::touchesBegan(const TouchSet& touches) {
    if (!canEdit()) View::touchesBegan(touches);
}

void TextInputView::touchesMoved(const TouchSet& touches) {
    if (!canEdit()) View::touchesMoved(touches);
}

void TextInputView::touchesEnded(const TouchSet& touches) {
    if (!canEdit()) return View::touchesEnded(touches);
    if (touches.empty()) return;
    const Point point = touches.front()->locationInView(this);
    if (pointInside(point)) tapped(point);
}

void TextInputView::touchesCancelled(const TouchSet& touches) {
    if (!canEdit()) View::touchesCancelled(touches);
}

void TextInputView::willMoveToWindow(Window* newWindow) {
    if (!newWindow) endEditing(true);
}

}  // namespace platform
