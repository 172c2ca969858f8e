#pragma once
#include "platform/ui/view/Geometry.h"

#include <string_view>

namespace platform {

// Names of the notifications the keyboard posts; their user info holds "height" and "animationDuration".
inline constexpr const char* KeyboardWillShowNotification = "KeyboardWillShow";
inline constexpr const char* KeyboardDidShowNotification = "KeyboardDidShow";
inline constexpr const char* KeyboardWillHideNotification = "KeyboardWillHide";
inline constexpr const char* KeyboardDidHideNotification = "KeyboardDidHide";

// The editing keys of a desktop keyboard, with or without Shift; the last three use the pasteboard.
enum class EditingKey { Left, Right, Up, Down, Home, End, Delete, SelectAll, Copy, Cut, Paste };

// The on-screen keyboard: up while a view is first responder, along the bottom of the screen, and the
// way typed text reaches that view (from tests, the host script and the desktop host).
class Keyboard {
public:
    static constexpr double kHeight = 216;
    static constexpr double kAnimationDuration = 0.25;

    static Keyboard& shared();

    // Whether the host shows a keyboard over the screen, as a phone does (and the headless host plays
    // one). The desktop host types from the computer's keyboard and draws none: then the keyboard never
    // comes up and posts nothing, so no screen moves out of its way.
    bool isOnScreen() const { return onScreen_; }
    void setOnScreen(bool onScreen);

    bool isVisible() const { return focused_ && onScreen_; }
    double height() const { return kHeight; }
    double visibleHeight() const { return isVisible() ? kHeight : 0; }  // 0 while it is down
    Rect frame() const;  // where it is (or would be) on the screen

    // Each character is its own key press and its own edit (a surrogate pair is one character); "\n"
    // presses Return. False when nothing is first responder.
    bool typeText(std::string_view utf8);
    // The whole text as one edit, as a paste or an input method's committed phrase.
    bool pasteText(std::string_view utf8);
    bool pressReturn();
    bool pressBackspace();
    // An editing key; false when nothing is first responder.
    bool pressEditingKey(EditingKey key, bool shift = false);

private:
    friend class FirstResponder;
    Keyboard() = default;
    void setVisible(bool visible);  // a view took the focus, or none has it now
    // Posts the notifications when the change brings the keyboard up or down.
    void change(bool focused, bool onScreen);

    bool focused_ = false;
    bool onScreen_ = true;
};

}  // namespace platform
