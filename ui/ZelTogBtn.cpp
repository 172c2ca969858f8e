/*
 * Builds the toggle and redraws it when its type changes.
 */
#include "ui/ZelTogBtn.h"

ZelTogBtn::ZelTogBtn(platform::Rect frame, std::shared_ptr<const platform::Image> selectedImg,
                     std::shared_ptr<const platform::Image> unselectedImg, bool defaultSelected,
                     bool raiseTogSelect, std::function<void(bool)> selectBlock)
    : TwoImageToggle(frame, std::move(selectedImg), std::move(unselectedImg), defaultSelected),
      togSelect(std::move(selectBlock)) {
    // The callback is already stored here, so the initial report can reach it; the other branch
    // only draws.
    if (raiseTogSelect)
        setSelected(defaultSelected);
    else
        refreshBackImg();
}

void ZelTogBtn::setType(int type) {
    type_ = type;
    refreshBackImg();
}
