/*
 * Turns typed text, pastes and key presses into edits and caret moves on the first responder, and
 * tells observers when the keyboard comes up or goes down. The input methods ask FirstResponder
 * for the view on every call and return false when there is none. Visibility runs the other way:
 * FirstResponder reports the focus through setVisible, setOnScreen sets the other flag, and both
 * meet in change, which posts the notifications.
 */
#include "platform/ui/text/Keyboard.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/text/FirstResponder.h"
#include "platform/ui/text/Pasteboard.h"
#include "platform/ui/text/TextInputView.h"
#include "platform/ui/view/Screen.h"

#include <optional>
#include <utility>

namespace platform {
namespace {

void postKeyboardNotification(const char* name) {
    NotificationCenter::defaultCenter().post(
        name, {},
        Json::object({{"height", Keyboard::kHeight}, {"animationDuration", Keyboard::kAnimationDuration}}));
}

// A cut or copy of nothing leaves the pasteboard as it was.
bool copySelection(const TextInputView& view) {
    if (view.selectedRange().length == 0) return false;
    Pasteboard::general().setString(view.selectedText());
    return true;
}

constexpr std::pair<EditingKey, CaretMove> kCaretKeys[] = {
    {EditingKey::Left, CaretMove::Left},      {EditingKey::Right, CaretMove::Right},
    {EditingKey::Up, CaretMove::Up},          {EditingKey::Down, CaretMove::Down},
    {EditingKey::Home, CaretMove::LineStart}, {EditingKey::End, CaretMove::LineEnd},
};

std::optional<CaretMove> caretMoveOf(EditingKey key) {
    for (const auto& [pressed, move] : kCaretKeys) {
        if (pressed == key) return move;
    }
    return std::nullopt;
}

}  // namespace

Keyboard& Keyboard::shared() {
    static Keyboard keyboard;
    return keyboard;
}

Rect Keyboard::frame() const {
    const Rect screen = Screen::mainBounds();
    // A screen reaching from 0 to 480 gives a top edge of 480 - 216 = 264.
    return Rect::make(screen.minX(), screen.maxY() - kHeight, screen.width(), kHeight);
}

void Keyboard::setVisible(bool visible) {
    change(visible, onScreen_);
}

void Keyboard::setOnScreen(bool onScreen) {
    change(focused_, onScreen);
}

void Keyboard::change(bool focused, bool onScreen) {
    // Both flags are needed. With onScreen_ false, a view taking the focus leaves this false and
    // nothing is posted, but focused_ is still stored, so a later setOnScreen(true) posts the show
    // pair.
    const bool visible = focused && onScreen;
    const bool moves = visible != isVisible();
    if (moves)
        postKeyboardNotification(visible ? KeyboardWillShowNotification : KeyboardWillHideNotification);
    // Set between the two posts: observers of the will notification still read the old
    // isVisible(), those of the did notification the new one.
    focused_ = focused;
    onScreen_ = onScreen;
    if (moves) postKeyboardNotification(visible ? KeyboardDidShowNotification : KeyboardDidHideNotification);
}

bool Keyboard::typeText(std::string_view utf8) {
    if (!FirstResponder::current()) return false;
    const std::u16string units = toUtf16(utf8);
    for (std::size_t at = 0; at < units.size();) {
        // U+1F600 arrives as D83D DE00 and goes in as one edit of two units; a half without its
        // partner is sent alone.
        const bool pair = at + 1 < units.size() && units[at] >= 0xD800 && units[at] < 0xDC00 &&
                          units[at + 1] >= 0xDC00 && units[at + 1] < 0xE000;
        const std::size_t count = pair ? 2 : 1;
        // A key may move the focus (Return resigning, a delegate switching fields): look it up each time.
        if (units[at] == u'\n') {
            pressReturn();
        } else if (TextInputView* view = FirstResponder::current()) {
            view->insertText(fromUtf16(std::u16string_view(units).substr(at, count)));
        }
        // Characters reached while nothing has the focus are skipped, and the result stays true.
        at += count;
    }
    return true;
}

bool Keyboard::pasteText(std::string_view utf8) {
    TextInputView* view = FirstResponder::current();
    if (!view) return false;
    view->insertText(utf8);
    return true;
}

bool Keyboard::pressReturn() {
    TextInputView* view = FirstResponder::current();
    if (!view) return false;
    view->insertReturn();
    return true;
}

bool Keyboard::pressBackspace() {
    TextInputView* view = FirstResponder::current();
    if (!view) return false;
    view->deleteBackward();
    return true;
}

bool Keyboard::pressEditingKey(EditingKey key, bool shift) {
    TextInputView* view = FirstResponder::current();
    if (!view) return false;
    if (const auto move = caretMoveOf(key)) {
        view->moveCaret(*move, shift);
        return true;
    }
    switch (key) {
        case EditingKey::Delete:
            view->deleteForward();
            break;
        case EditingKey::SelectAll:
            view->selectAll();
            break;
        case EditingKey::Copy:
            copySelection(*view);
            break;
        case EditingKey::Cut:
            // With nothing selected, deleteBackward would remove the character before the caret,
            // so it runs only after a copy.
            if (copySelection(*view)) view->deleteBackward();
            break;
        case EditingKey::Paste:
            // Replaces the selection; an empty pasteboard makes no edit, as insertText turns away
            // empty text.
            view->insertText(Pasteboard::general().string());
            break;
        default:
            break;
    }
    return true;
}

}  // namespace platform
