#pragma once
#include "platform/ui/TextRange.h"
#include "platform/ui/View.h"

#include <string>
#include <string_view>

namespace platform {

// A view that takes typed text while it is the first responder: the common part of text fields and text
// views. The keyboard types at the end of the text; every typed edit is asked for first and reported
// after, while setText changes the text silently, as on the phone.
class TextInputView : public View {
public:
    using View::View;
    ~TextInputView() override;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    // The keyboard focus. Becoming first responder asks this view's should-begin, then ends the editing
    // of the present first responder (which may refuse); the keyboard stays up across the hand-over.
    bool isFirstResponder() const;
    bool becomeFirstResponder();
    bool resignFirstResponder() { return endEditing(false); }
    // Resigns; with force the should-end question is not asked. True when this view no longer edits.
    bool endEditing(bool force);

    // Typed input, at the end of the text. False when the edit was refused or there was nothing to do.
    bool insertText(std::string_view text);  // one edit, however long the text
    bool deleteBackward();                   // the last character: a surrogate pair goes whole
    virtual void insertReturn() = 0;

    // A tap that lifts inside makes the view first responder; a view that cannot edit passes touches on.
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;
    void willMoveToWindow(Window* newWindow) override;  // leaving the screen ends editing

protected:
    virtual bool canEdit() const = 0;
    virtual bool shouldBeginEditing() = 0;
    virtual void didBeginEditing() = 0;
    virtual bool shouldEndEditing() = 0;
    virtual void didEndEditing() = 0;
    virtual bool shouldChangeText(TextRange range, const std::string& replacement) = 0;
    virtual void textDidChange() = 0;
    // A tap at a point of the bounds on a view that can edit.
    virtual void tapped(Point /*point*/) { becomeFirstResponder(); }

    // Asks should-change, then applies the edit and reports it.
    bool replaceText(TextRange range, std::string_view replacement);
    // Sets the text and reports the change without asking (a clear).
    void changeText(std::string text);

private:
    bool resign(bool force, bool keyboardStays);

    std::string text_;
};

}  // namespace platform
