/*
 * Holds the single focus pointer that TextInputView sets as it gains or loses the focus, and
 * raises or lowers the keyboard to match.
 */
#include "platform/ui/text/FirstResponder.h"

#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/TextInputView.h"

namespace platform {
namespace {

// Main thread only, like every view.
TextInputView* currentResponder = nullptr;

}  // namespace

TextInputView* FirstResponder::current() {
    return currentResponder;
}

bool FirstResponder::endEditing(View& view, bool force) {
    TextInputView* editing = currentResponder;
    if (!editing || !editing->isDescendantOfView(&view)) return true;
    return editing->endEditing(force);
}

void FirstResponder::setCurrent(TextInputView* view, bool keyboardStays) {
    // Stored before the keyboard posts its notifications, so an observer asking current() already
    // gets the new view.
    currentResponder = view;
    if (!keyboardStays) Keyboard::shared().setVisible(view != nullptr);
}

}  // namespace platform
