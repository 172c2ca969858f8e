/*
 * Draws the button in its fixed mode; the first drawing is done here because the base constructor
 * cannot reach this class's refreshBackImg.
 */
#include "ui/ToggleBtn.h"

ToggleBtn::ToggleBtn(platform::Rect frame, std::shared_ptr<const platform::Image> selectedImg,
                     std::shared_ptr<const platform::Image> unselectedImg, bool defaultSelected, int style)
    : TwoImageToggle(frame, std::move(selectedImg), std::move(unselectedImg), defaultSelected),
      myStyle(style) {
    refreshBackImg();
}

void ToggleBtn::setState(bool selected) {
    markSelected = selected;
    refreshBackImg();
}
