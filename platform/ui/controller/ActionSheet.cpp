/*
 * Builds a menu of buttons, slides it up in a dimmed window of its own and takes it down again.
 * The constructor fixes the button order; showInView has buildButtons lay out the views on first
 * use, parks the sheet below the screen edge and animates it up. A tap runs onClicked, then
 * dismissWithClickedButtonIndex, which slides the sheet down and drops the window. The static
 * pointer to the shown sheet ties these together: it makes a second showInView fail and tells a
 * dismissal whether this sheet is the one that is up.
 */
#include "platform/ui/controller/ActionSheet.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"

namespace platform {

namespace {

constexpr double kSheetMargin = 8;
constexpr double kTitleHeight = 40;

// The sheet on screen; holding it here keeps it alive while it shows.
std::shared_ptr<ActionSheet>& shownSheet() {
    static std::shared_ptr<ActionSheet> sheet;
    return sheet;
}

Color titleColorFor(bool destructive) {
    return destructive ? Color{1, 0.23, 0.19, 1} : Color{0, 0.48, 1, 1};
}

}  // namespace

ActionSheet::ActionSheet(std::string title, std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)) {
    if (destructiveButtonTitle) {
        destructiveButtonIndex_ = 0;
        buttonTitles_.push_back(std::move(*destructiveButtonTitle));
    }
    for (auto& other : otherButtonTitles) buttonTitles_.push_back(std::move(other));
    if (cancelButtonTitle) {
        // The count before the push is the new button's index: after a destructive button and two
        // others the cancel button gets 3, and on its own it gets 0.
        cancelButtonIndex_ = numberOfButtons();
        buttonTitles_.push_back(std::move(*cancelButtonTitle));
    }
    setBackgroundColor(Color::white(0.95, 1));
}

std::string ActionSheet::buttonTitleAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttonTitles_[size_t(index)] : std::string();
}

Button* ActionSheet::buttonAtIndex(int index) const {
    return index >= 0 && size_t(index) < buttons_.size() ? buttons_[size_t(index)].get() : nullptr;
}

bool ActionSheet::showInView(View* /*view*/) {
    auto& shown = shownSheet();
    if (shown) return false;
    WindowStack::shared();  // outlives the sheet's window
    if (buttons_.empty()) buildButtons();
    shown = std::static_pointer_cast<ActionSheet>(shared_from_this());
    window_ = std::make_shared<Window>();
    window_->setWindowLevel(WindowLevelAlert);
    window_->setBackgroundColor(Color::white(0, 0.4));
    const Rect screen = window_->bounds();
    // Starts just below the bottom edge, keeping the height buildButtons set: on a 480-point
    // screen a 199-point sheet starts at y 480 and slides up to 281.
    setFrame(Rect::make(0, screen.maxY(), screen.width(), frame().height()));
    window_->addSubview(shown);
    window_->setHidden(false);
    ViewAnimation::animate(kSlideDuration, [&] { setFrame(frame().offsetBy(0, -frame().height())); });
    return true;
}

void ActionSheet::dismissWithClickedButtonIndex(int /*index*/, bool animated) {
    // A sheet that is not up, or is already leaving, ignores the call. That covers an onClicked
    // handler that dismisses the sheet before the button does so itself.
    if (!window_ || shownSheet().get() != this) return;
    // The tap that got here may still be running in one of our buttons: the sheet outlives it.
    auto self = std::move(shownSheet());
    const auto leave = [self] {
        self->removeFromSuperview();
        self->window_.reset();
    };
    if (!animated) {
        // The empty task holds a reference until the main loop runs it, so leave() cannot destroy
        // the sheet while a button's handler is still on the call stack.
        RunLoop::main().post([self] {});
        leave();
        return;
    }
    ViewAnimation::animate(
        kSlideDuration, [&] { setFrame(frame().offsetBy(0, frame().height())); }, [leave](bool) { leave(); });
}

// Title on top, then one full-width button per title; the cancel button stands apart at the bottom.
void ActionSheet::buildButtons() {
    const double width = Screen::mainBounds().width();
    double y = kSheetMargin;
    if (!title_.empty()) {
        auto label =
            std::make_shared<Label>(Rect::make(kSheetMargin, y, width - 2 * kSheetMargin, kTitleHeight));
        label->setText(title_);
        label->setFont(Font::systemFont(13));
        label->setTextColor(Color::white(0.45, 1));
        label->setTextAlignment(TextAlignment::Center);
        label->setBackgroundColor(Color::clear());
        addSubview(label);
        y += kTitleHeight;
    }
    for (int index = 0; index < numberOfButtons(); ++index) {
        if (index == cancelButtonIndex_) y += kSheetMargin;
        auto button =
            std::make_shared<Button>(Rect::make(kSheetMargin, y, width - 2 * kSheetMargin, kButtonHeight));
        button->setBackgroundColor({1, 1, 1, 1});
        button->layer().setCornerRadius(6);
        button->setTitle(buttonTitles_[size_t(index)]);
        button->setTitleColor(titleColorFor(index == destructiveButtonIndex_));
        button->setTitleFont(Font::systemFont(18));
        button->setBackTarget(index == cancelButtonIndex_);  // Escape cancels
        // Captures a plain this: the sheet owns its buttons, so a shared pointer here would form a
        // cycle that keeps the sheet alive.
        button->addTarget(this, ControlEventTouchUpInside, [this, index](Control&) {
            if (onClicked) onClicked(*this, index);
            dismissWithClickedButtonIndex(index, true);
        });
        addSubview(button);
        buttons_.push_back(std::move(button));
        y += kButtonHeight + 1;
    }
    // With a title and three buttons, the last being cancel, the title fills 8 to 48 and the
    // buttons start at 48, 93 and, after the extra gap, 146; y ends at 191, so the sheet is 199
    // high.
    setFrame(Rect::make(0, 0, width, y + kSheetMargin));
}

}  // namespace platform
