#pragma once
#include "platform/ui/controls/TextFieldDelegate.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextInputView.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/view/Color.h"

#include <functional>
#include <string>

namespace platform {

// Posted after every typed edit or clear of a text field; the object is the TextField*.
inline constexpr const char* TextFieldTextDidChangeNotification = "TextFieldTextDidChange";

enum class TextBorderStyle { None, RoundedRect };
enum class ClearButtonMode { Never, WhileEditing, UnlessEditing, Always };
enum class ContentVerticalAlignment { Top, Center, Bottom };

// A one-line editable text with a grey placeholder while it is empty, and an optional clear button.
class TextField : public TextInputView {
public:
    using TextInputView::TextInputView;

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    Font font() const { return font_; }
    void setFont(Font font) { font_ = font; }
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = color; }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) { textAlignment_ = alignment; }
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style) { borderStyle_ = style; }
    ClearButtonMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(ClearButtonMode mode) { clearButtonMode_ = mode; }
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment) { verticalAlignment_ = alignment; }

    // A disabled field cannot become first responder and passes its touches on; disabling ends editing.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isEditing() const { return isFirstResponder(); }

    TextFieldDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    // After each typed edit or clear, like the phone's editing-changed event.
    std::function<void(TextField&)> onEditingChanged;

    // Return asks should-return; the field keeps its text and its focus whatever the answer.
    void insertReturn() override;
    // Asks should-clear, then empties the text and reports the change. False when refused.
    bool clear();

    bool isClearButtonShown() const;
    Rect clearButtonRect() const;  // in the bounds; empty while it is not shown
    Rect textRect() const;         // where one line of text or placeholder sits, aligned vertically
    void drawContent(cairo_t* context) const override;

protected:
    bool canEdit() const override { return enabled_; }
    bool shouldBeginEditing() override { return !delegate_ || delegate_->textFieldShouldBeginEditing(*this); }
    void didBeginEditing() override;
    bool shouldEndEditing() override { return !delegate_ || delegate_->textFieldShouldEndEditing(*this); }
    void didEndEditing() override;
    bool shouldChangeText(TextRange range, const std::string& replacement) override;
    void textDidChange() override;
    void tapped(Point point) override;
    std::size_t caretIndexAt(Point point) const override;
    Rect caretRect() const override;

private:
    TextBlock lineBlock(const std::string& text) const;
    TextBlock editingBlock() const;
    Point editingOrigin() const;  // where the edited line starts, scrolled so the caret shows
    void drawEditedText(cairo_t* context) const;
    void drawPlaceholder(cairo_t* context) const;

    std::string placeholder_;
    Font font_ = Font::systemFont(17);
    Color textColor_{0, 0, 0, 1};
    TextAlignment textAlignment_ = TextAlignment::Left;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    ClearButtonMode clearButtonMode_ = ClearButtonMode::Never;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
    bool enabled_ = true;
    TextFieldDelegate* delegate_ = nullptr;
};

}  // namespace platform
