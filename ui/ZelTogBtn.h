#pragma once
#include "ui/TwoImageToggle.h"

#include <functional>

// A two-picture toggle that reports each change of state, by tap or by code, to togSelect.
class ZelTogBtn : public TwoImageToggle {
public:
    // raiseTogSelect: report the initial state at once to the given callback.
    ZelTogBtn(platform::Rect frame, std::shared_ptr<const platform::Image> selectedImg,
              std::shared_ptr<const platform::Image> unselectedImg, bool defaultSelected, bool raiseTogSelect,
              std::function<void(bool)> selectBlock);
    ZelTogBtn(platform::Rect frame, std::shared_ptr<const platform::Image> selectedImg,
              std::shared_ptr<const platform::Image> unselectedImg, bool defaultSelected = false)
        : ZelTogBtn(frame, std::move(selectedImg), std::move(unselectedImg), defaultSelected, true, {}) {}

    void setType(int type);  // 0 background image, 1 image; redraws
    int type() const { return type_; }
    void refreshBackImg() override { showInMode(type_, true); }

    std::function<void(bool)> togSelect;

private:
    void reportSelected(bool selected) override {
        if (togSelect) togSelect(selected);
    }

    int type_ = 0;
};
