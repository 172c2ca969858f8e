#pragma once
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace platform {
class TextField;
}

// A rounded box with a thin grey border around a plain text field, for form screens.
class TextFieldBorderView : public platform::View {
public:
    static constexpr double kInset = 4;

    explicit TextFieldBorderView(platform::Rect frame = {});

    platform::TextField& getContentTextField() const { return *tf_; }
    // Disabled, on a light grey box.
    void confiReadOnly();
    // Disabled only.
    void confiReadOnly2();
    void confiPlaceHold(std::string placeholder);
    // Moves the field right by the margin, keeping its size.
    void confiTextFieldLeftMargin(double margin);

protected:
    // For boxes around another kind of field.
    TextFieldBorderView(platform::Rect frame, std::shared_ptr<platform::TextField> field);

private:
    void initComponent();

    std::shared_ptr<platform::TextField> tf_;
};
