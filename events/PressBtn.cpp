/*
 * Turns the touches of one press into calls of the owner's blocks. The start runs ClickIn, moves
 * report crossings of the top edge and keep isOutState current, and the end picks ClickCancel or
 * ClickOut by it. The scroll views around the button are switched off at the start and on again at
 * the end.
 */
#include "events/PressBtn.h"

#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Touch.h"
#include "ui/Inits.h"
#include "ui/ViewFrame.h"

using namespace platform;

namespace {

constexpr double kSide = 56;

void buildPressBtn(NibObjects& objects) {
    auto button = std::make_shared<PressBtn>(Rect::make(0, 0, kSide, kSide));
    button->setBackgroundColor(Color::clear());
    button->imgV = std::make_shared<ImageView>(button->bounds());
    button->imgV->setContentMode(ContentMode::ScaleAspectFit);
    button->imgV->setUserInteractionEnabled(false);
    button->addSubview(button->imgV);
    objects.addTopLevelObject(button);
}

const NibRegistration kPressBtnLayout{PressBtn::kClassName, buildPressBtn};

void runIfSet(const std::function<void()>& block) {
    if (block) block();
}

}  // namespace

std::shared_ptr<PressBtn> PressBtn::initView() {
    auto button = inits<PressBtn>();
    if (button) button->showButtonImage();
    return button;
}

void PressBtn::showButtonImage() {
    if (imgV) imgV->setImage(imageNamed(kImageName));
}

void PressBtn::holdEnclosingScrolling() {
    for (View* view = superview(); view; view = view->superview()) {
        auto* scrollView = dynamic_cast<ScrollView*>(view);
        // Scroll views that are already off are not recorded, so the release doesn't switch on one
        // that somebody else had disabled.
        if (!scrollView || !scrollView->isScrollEnabled()) continue;
        scrollView->setScrollEnabled(false);
        heldScrollViews_.push_back(std::static_pointer_cast<ScrollView>(scrollView->shared_from_this()));
    }
}

void PressBtn::releaseEnclosingScrolling() {
    for (const auto& held : heldScrollViews_)
        if (const auto scrollView = held.lock()) scrollView->setScrollEnabled(true);
    heldScrollViews_.clear();
}

void PressBtn::touchesBegan(const TouchSet&) {
    holdEnclosingScrolling();
    isOutState = false;
    showButtonImage();
    runIfSet(ClickIn);
}

// Each block runs once per crossing of the top edge; beside or below the button counts as inside.
void PressBtn::touchesMoved(const TouchSet& touches) {
    if (touches.empty()) return;
    // The position is relative to the button, so y = -1 is above its top edge while y = 0 still
    // counts as inside.
    const bool above = touches.front()->locationInView(this).y < 0;
    if (above && !isOutState) runIfSet(stateChangeOut);
    if (!above && isOutState) runIfSet(stateChangeIn);
    isOutState = above;
}

void PressBtn::touchesEnded(const TouchSet&) {
    releaseEnclosingScrolling();
    showButtonImage();
    runIfSet(isOutState ? ClickCancel : ClickOut);
}

void PressBtn::touchesCancelled(const TouchSet&) {
    // Set first, so that touchesEnded releases the scroll views and then runs ClickCancel even if
    // the finger never left the button.
    isOutState = true;
    touchesEnded({});
}
