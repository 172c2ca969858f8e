/*
 * Builds the box and lays out the field inside it. Both constructors end in the same set-up, so
 * another kind of field gets the same frame, font and border.
 */
#include "ui/TextFieldBorderView.h"

#include "platform/ui/controls/TextField.h"

using namespace platform;

TextFieldBorderView::TextFieldBorderView(Rect frame)
    : TextFieldBorderView(frame, std::make_shared<TextField>()) {}

TextFieldBorderView::TextFieldBorderView(Rect frame, std::shared_ptr<TextField> field)
    : View(frame), tf_(std::move(field)) {
    initComponent();
}

void TextFieldBorderView::initComponent() {
    const Rect box = bounds();
    // The field is inset on all four sides: a 200 by 40 box gives a 192 by 32 field at (4, 4).
    tf_->setFrame(Rect::make(kInset, kInset, box.width() - 2 * kInset, box.height() - 2 * kInset));
    tf_->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    tf_->setFont(Font::systemFont(14));
    tf_->setBorderStyle(TextBorderStyle::None);
    tf_->setAutoresizingMask(AutoresizingFlexibleWidth);
    addSubview(tf_);
    layer().setCornerRadius(4);
    layer().setBorderColor(Color::white(0.8, 1));
    layer().setBorderWidth(1);
}

void TextFieldBorderView::confiReadOnly() {
    confiReadOnly2();
    setBackgroundColor(Color::white(0.9, 1));
}

void TextFieldBorderView::confiReadOnly2() {
    tf_->setEnabled(false);
}

void TextFieldBorderView::confiPlaceHold(std::string placeholder) {
    tf_->setPlaceholder(std::move(placeholder));
}

void TextFieldBorderView::confiTextFieldLeftMargin(double margin) {
    Rect frame = tf_->frame();
    // The margin counts from the inset, not from the present place, so passing 10 twice leaves x
    // at 14 both times.
    frame.origin = {margin + kInset, kInset};
    tf_->setFrame(frame);
}
