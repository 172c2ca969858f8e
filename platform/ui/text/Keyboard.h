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

    bool isVisible() const { return visible_; }
    double height() const { return kHeight; }
    double visibleHeight() const { return visible_ ? kHeight : 0; }  // 0 while it is down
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
    void setVisible(bool visible);

    bool visible_ = false;
};

}  // namespace platform
