/*
 * Hands the base a ZelTextField at construction, which is what makes the downcast in the getter
 * valid.
 */
#include "ui/TextFieldBorderView2.h"

#include "ui/ZelTextField.h"

using namespace platform;

TextFieldBorderView2::TextFieldBorderView2(Rect frame)
    : TextFieldBorderView(frame, std::make_shared<ZelTextField>()) {}

ZelTextField& TextFieldBorderView2::getContentTextField() const {
    return static_cast<ZelTextField&>(TextFieldBorderView::getContentTextField());
}
