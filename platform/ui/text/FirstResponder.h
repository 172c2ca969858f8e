#pragma once

namespace platform {

class TextInputView;
class View;

// Which view has the keyboard focus: at most one in the application.
class FirstResponder {
public:
    static TextInputView* current();  // null when nothing is edited
    // Ends editing of the first responder when it is this view or inside it (a window, say); with force
    // the responder is not asked. True when nothing inside the view is edited any more.
    static bool endEditing(View& view, bool force);

private:
    friend class TextInputView;
    // Shows or hides the keyboard to match, unless it stays up for a hand-over to the next responder.
    static void setCurrent(TextInputView* view, bool keyboardStays = false);
};

}  // namespace platform
