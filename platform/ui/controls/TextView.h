#pragma once
#include "platform/ui/controls/TextViewDelegate.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextInputView.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/view/Color.h"

namespace platform {

// Posted after every typed edit of a text view; the object is the TextView*.
inline constexpr const char* TextViewTextDidChangeNotification = "TextViewTextDidChange";

// A multi-line editable text, wrapped to its width; Return types a line break (through should-change).
class TextView : public TextInputView {
public:
    static constexpr double kTextInsetX = 5;  // the phone's line padding
    static constexpr double kTextInsetY = 8;

    using TextInputView::TextInputView;

    Font font() const { return font_; }
    void setFont(Font font) { font_ = font; }
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = color; }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) { textAlignment_ = alignment; }
    // A view that is not editable cannot become first responder; making it so ends editing.
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);

    TextViewDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(TextViewDelegate* delegate) { delegate_ = delegate; }

    void insertReturn() override { insertText("\n"); }

    Rect textRect() const;  // where the wrapped text sits in the bounds, scrolled by textOffset
    // How far the text is scrolled up: it moves to keep the caret in view, and with the wheel.
    double textOffset() const { return textOffset_; }
    Rect caretRect() const override;  // in the bounds
    void drawContent(cairo_t* context) const override;
    bool scrollByWheel(Point delta) override;

protected:
    bool canEdit() const override { return editable_; }
    bool shouldBeginEditing() override { return !delegate_ || delegate_->textViewShouldBeginEditing(*this); }
    void didBeginEditing() override;
    bool shouldEndEditing() override { return !delegate_ || delegate_->textViewShouldEndEditing(*this); }
    void didEndEditing() override;
    bool shouldChangeText(TextRange range, const std::string& replacement) override;
    void textDidChange() override;
    std::size_t caretIndexAt(Point point) const override;
    void selectionDidChange() override { scrollToCaret(); }

private:
    TextBlock block() const;
    double maximumTextOffset() const;
    void scrollToCaret();

    Font font_ = Font::systemFont(12);
    Color textColor_{0, 0, 0, 1};
    TextAlignment textAlignment_ = TextAlignment::Left;
    bool editable_ = true;
    double textOffset_ = 0;
    TextViewDelegate* delegate_ = nullptr;
};

}  // namespace platform
