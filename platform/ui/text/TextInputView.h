#pragma once
#include "platform/core/RunLoop.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/text/TextRange.h"
#include "platform/ui/view/View.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How the caret moves for an arrow, Home or End key.
enum class CaretMove { Left, Right, Up, Down, LineStart, LineEnd };

// A view that takes typed text while it is the first responder: the common part of text fields and text
// views. Typing replaces the selection, an empty one being the caret; every typed edit is asked for first
// and reported after, while setText changes the text silently, as on the phone. While it edits, the view
// shows its focus and a caret blinking on the main run loop's clock.
class TextInputView : public View {
public:
    static constexpr double kCaretBlinkInterval = 0.5;  // seconds shown, then as long hidden
    static constexpr double kFocusRingWidth = 2;        // drawn inside the bounds while editing
    static constexpr double kCaretWidth = 2;            // centred on the caret's line
    // The corners of a ring drawn round a view with no shape of its own, as the rounded boxes show focus.
    static constexpr double kLooseRingRadius = 5;

    using View::View;
    ~TextInputView() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);  // the caret goes to the end

    // The selection in UTF-16 units; its length is 0 for a plain caret. Setting one keeps it inside the
    // text and off the middle of a surrogate pair.
    TextRange selectedRange() const { return selection_; }
    void setSelectedRange(TextRange range);
    std::string selectedText() const;
    void selectAll();
    // Moves the caret; extending keeps the selection's far end where it is (Shift held).
    void moveCaret(CaretMove move, bool extending = false);

    // The keyboard focus. Becoming first responder asks this view's should-begin, then ends the editing
    // of the present first responder (which may refuse); the keyboard stays up across the hand-over.
    bool isFirstResponder() const;
    bool becomeFirstResponder();
    bool resignFirstResponder() { return endEditing(false); }
    // Resigns; with force the should-end question is not asked. True when this view no longer edits.
    bool endEditing(bool force);

    // Typed input, at the selection. False when the edit was refused or there was nothing to do.
    bool insertText(std::string_view text);  // one edit, however long the text
    bool deleteBackward();                   // the selection, else the character before the caret
    bool deleteForward();                    // the selection, else the character after it
    virtual void insertReturn() = 0;

    // True while the blinking caret is in its shown half (always false while not editing).
    bool isCaretShown() const { return isFirstResponder() && caretShown_; }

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
    // A tap at a point of the bounds on a view that can edit: the focus, and the caret to the point.
    virtual void tapped(Point point);
    // The caret's place (in UTF-16 units) nearest a point of the bounds, and the caret's box there.
    virtual std::size_t caretIndexAt(Point point) const = 0;
    virtual Rect caretRect() const = 0;
    // After the caret or selection moved.
    virtual void selectionDidChange() {}

    // The selection's moving end, where the caret shows; and conversions between UTF-16 indexes of the
    // text and byte offsets of its UTF-8, which text layout counts in.
    std::size_t caretIndex() const;
    std::size_t byteOffset(std::size_t index) const;
    std::size_t indexOfByte(std::size_t offset) const;

    // Asks should-change, then applies the edit and reports it; the caret ends after the replacement.
    bool replaceText(TextRange range, std::string_view replacement);
    // Sets the text and reports the change without asking (a clear).
    void changeText(std::string text);

    // Whether the focus shows as the border of the box the view stands in (or of its own border), rather
    // than as a ring the view draws inside its bounds.
    bool ringsItsBox() const;
    // The focus ring around the bounds, the selection's highlight and the caret, for subclasses' drawing.
    // Without a corner radius given, the ring follows the layer's corners, or kLooseRingRadius on a square
    // layer.
    void drawFocusRing(cairo_t* context, double cornerRadius = 0) const;
    void drawSelection(cairo_t* context, const TextBlock& block, TextAlignment alignment, Point origin) const;
    void drawCaret(cairo_t* context, const Rect& caret) const;

private:
    bool resign(bool force, bool keyboardStays);
    void restartBlink();
    void stopBlink();
    void markBlinkChanged() const;
    std::size_t snapped(std::size_t index) const;
    std::size_t movedIndex(CaretMove move, std::size_t head) const;

    std::string text_;
    TextRange selection_;
    std::size_t anchor_ = 0;  // the end of the selection that stays put while Shift extends it
    bool caretShown_ = true;
    TimerId blinkTimer_ = 0;
    mutable std::optional<Rect> drawnCaret_;  // in the bounds, where the caret was last drawn or left out
};

}  // namespace platform
