#pragma once
#include "platform/ui/text/TextRange.h"

#include <string>

namespace platform {

class TextField;

// The questions a text field asks and the news it tells while it is edited; every question answers yes
// unless overridden.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // Asked before every typed edit; the range is in the field's current text.
    virtual bool textFieldShouldChangeCharactersInRange(TextField&, TextRange /*range*/,
                                                        const std::string& /*replacement*/) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    // Return was pressed; the field itself does nothing more, whatever the answer.
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

}  // namespace platform
