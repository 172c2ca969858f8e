#pragma once
#include "platform/ui/view/View.h"

#include <memory>

namespace platform {
class ActivityIndicatorView;
class Button;
class Image;
}  // namespace platform

// What the two toggle buttons share: a button covering the view that shows the selected or the
// unselected picture, and a busy state in which a spinner takes the button's place.
class TwoImageToggle : public platform::View {
public:
    void setSelected(bool selected);  // redraws and reports the state
    void setSelectedImg(std::shared_ptr<const platform::Image> selected,
                        std::shared_ptr<const platform::Image> unselected);
    void setProccessing();
    void setProccessingDoneWithSelected(bool selected);  // reports nothing
    bool getSelectedState() const { return markSelected; }
    bool getProccessingState() const { return isproccessing; }
    platform::Button& getInnerBtn() const { return *btnInner; }
    platform::ActivityIndicatorView& innerActView() const { return *actView; }
    virtual void refreshBackImg() = 0;

protected:
    TwoImageToggle(platform::Rect frame, std::shared_ptr<const platform::Image> selectedImg,
                   std::shared_ptr<const platform::Image> unselectedImg, bool selected);
    virtual void reportSelected(bool selected) = 0;
    std::shared_ptr<const platform::Image> currentImage() const {
        return markSelected ? selectedImg : unselectedImg;
    }
    // Image mode 0 shows the picture as the button's background image, 1 as its image.
    void showInMode(int mode, bool clearOther);

    std::shared_ptr<platform::Button> btnInner;
    std::shared_ptr<platform::ActivityIndicatorView> actView;
    bool markSelected = false;
    bool isproccessing = false;
    std::shared_ptr<const platform::Image> selectedImg;
    std::shared_ptr<const platform::Image> unselectedImg;

private:
    void btnClick() { setSelected(!markSelected); }
};
