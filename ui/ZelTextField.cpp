/*
 * Creates a text field that owns its delegate, a helper object handling the editing calls for it.
 */
#include "ui/ZelTextField.h"

using namespace platform;

ZelTextField::ZelTextField(Rect frame) : TextField(frame) {
    setContentVerticalAlignment(ContentVerticalAlignment::Center);
    initElement();
}

void ZelTextField::initElement() {
    helper_ = std::make_unique<ZelTextFieldHelperObj>();
    helper_->attachObj = this;
    setDelegate(helper_.get());
}
