/*
 * Moves the keyboard focus between text views and turns typed input into edits of the text. Taking
 * the focus, giving it up and leaving a window all go through resign, while typed edits go through
 * replaceText, which asks the subclass, stores the text and then reports it. Ranges are counted in
 * UTF-16 units, not in bytes of the stored string.
 */
#include "platform/ui/TextInputView.h"

#include "platform/core/Text.h"
#include "platform/ui/FirstResponder.h"
#include "platform/ui/Touch.h"

namespace platform {

TextInputView::~TextInputView() {
    // No questions and no news from a view that is going away; the keyboard just goes down.
    if (isFirstResponder()) FirstResponder::setCurrent(nullptr);
}

bool TextInputView::isFirstResponder() const {
    return FirstResponder::current() == this;
}

bool TextInputView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canEdit() || !shouldBeginEditing()) return false;
    // The old holder gives up the focus first, so its didEndEditing runs before this view's
    // didBeginEditing.
    if (TextInputView* previous = FirstResponder::current(); previous && !previous->resign(false, true))
        return false;
    FirstResponder::setCurrent(this);
    didBeginEditing();
    return true;
}

bool TextInputView::endEditing(bool force) {
    return resign(force, false);
}

bool TextInputView::resign(bool force, bool keyboardStays) {
    if (!isFirstResponder()) return true;
    if (!force && !shouldEndEditing()) return false;
    // The focus is cleared before didEndEditing, so isFirstResponder is already false there and a
    // nested endEditing returns at once.
    FirstResponder::setCurrent(nullptr, keyboardStays);
    didEndEditing();
    return true;
}

bool TextInputView::insertText(std::string_view text) {
    if (text.empty()) return false;
    return replaceText({utf16Length(text_), 0}, text);
}

bool TextInputView::deleteBackward() {
    const std::size_t length = utf16Length(text_);
    if (length == 0) return false;
    // Cutting one unit off the end snaps back over a whole surrogate pair, so the slice tells how many
    // units the last character takes.
    const std::size_t kept = utf16Length(utf16Slice(text_, 0, length - 1));
    // With "a" and an emoji the length is 3; cutting at 2 snaps back to 1, so the range is {1, 2}
    // and both halves go.
    return replaceText({kept, length - kept}, "");
}

bool TextInputView::replaceText(TextRange range, std::string_view replacement) {
    if (!shouldChangeText(range, std::string(replacement))) return false;
    text_ = utf16ReplaceRange(text_, range.location, range.length, replacement);
    textDidChange();
    return true;
}

void TextInputView::changeText(std::string text) {
    text_ = std::move(text);
    textDidChange();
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
    // Forced, because a refusal could not keep the view in its window.
    if (!newWindow) endEditing(true);
}

}  // namespace platform
