#pragma once
#include "ui/TwoImageToggle.h"

class ToggleBtn;

// Told each change of a ToggleBtn's state.
class ToggleBtnDelegate {
public:
    virtual ~ToggleBtnDelegate() = default;
    virtual void SelectClick(ToggleBtn&, bool /*selected*/) {}
};

// The twin of ZelTogBtn that reports to a delegate, with its image mode fixed at creation.
class ToggleBtn : public TwoImageToggle {
public:
    ToggleBtn(platform::Rect frame, std::shared_ptr<const platform::Image> selectedImg,
              std::shared_ptr<const platform::Image> unselectedImg, bool defaultSelected = false,
              int style = 0);

    void setState(bool selected);  // redraws without reporting
    void refreshBackImg() override { showInMode(myStyle, false); }

    ToggleBtnDelegate* mydelegate = nullptr;  // not owned

private:
    void reportSelected(bool selected) override {
        if (mydelegate) mydelegate->SelectClick(*this, selected);
    }

    int myStyle = 0;
};
