/*
 * Keeps a selected flag and a pair of pictures, and puts the matching picture on an inner button.
 * A tap flips the flag through setSelected, which has the subclass redraw and then report. The
 * busy state hides the button, so no taps reach it until that state is ended.
 */
#include "ui/TwoImageToggle.h"

#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"

TwoImageToggle::TwoImageToggle(platform::Rect frame, std::shared_ptr<const platform::Image> selected,
                               std::shared_ptr<const platform::Image> unselected, bool state)
    : View(frame),
      markSelected(state),
      selectedImg(std::move(selected)),
      unselectedImg(std::move(unselected)) {
    setBackgroundColor(platform::Color::clear());
    btnInner = std::make_shared<platform::Button>(bounds());
    btnInner->addTarget(this, platform::ControlEventTouchUpInside,
                        [this](platform::Control&) { btnClick(); });
    addSubview(btnInner);
    actView =
        std::make_shared<platform::ActivityIndicatorView>(bounds(), platform::ActivityIndicatorStyle::Gray);
    addSubview(actView);
}

void TwoImageToggle::setSelected(bool selected) {
    markSelected = selected;
    refreshBackImg();
    reportSelected(selected);
}

void TwoImageToggle::setSelectedImg(std::shared_ptr<const platform::Image> selected,
                                    std::shared_ptr<const platform::Image> unselected) {
    // Only stores the pair; the button keeps its old picture until the next refreshBackImg.
    selectedImg = std::move(selected);
    unselectedImg = std::move(unselected);
}

void TwoImageToggle::setProccessing() {
    isproccessing = true;
    btnInner->setHidden(true);
    actView->startAnimating();
}

void TwoImageToggle::setProccessingDoneWithSelected(bool selected) {
    btnInner->setHidden(false);
    actView->stopAnimating();
    markSelected = selected;
    isproccessing = false;
    refreshBackImg();
}

// With clearOther the slot of the other mode is emptied, so that a picture drawn earlier in that
// mode does not stay beside the new one. A mode other than 0 or 1 changes nothing.
void TwoImageToggle::showInMode(int mode, bool clearOther) {
    if (mode == 0) {
        btnInner->setBackgroundImage(currentImage());
        if (clearOther) btnInner->setImage(nullptr);
    } else if (mode == 1) {
        btnInner->setImage(currentImage());
        if (clearOther) btnInner->setBackgroundImage(std::shared_ptr<const platform::Image>{});
    }
}
