#pragma once
#include "ui/TextFieldBorderView.h"

class ZelTextField;

// The bordered box around a ZelTextField, for fields with a length limit or a case rule.
class TextFieldBorderView2 : public TextFieldBorderView {
public:
    explicit TextFieldBorderView2(platform::Rect frame = {});

    ZelTextField& getContentTextField() const;
};
