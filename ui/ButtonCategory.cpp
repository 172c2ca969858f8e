/*
 * Adds a replaceable click block to platform buttons, and shorthands for their title and
 * background image. The block lives in a ClickAction attached to the button, so taps,
 * clickAction() and raiseClickEvent() all read the same one.
 */
#include "ui/ButtonCategory.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/draw/ImageNamed.h"

#include <utility>

using platform::Button;

namespace {

// The button's click block, shared by the button and its one touch-up-inside registration.
struct ClickAction {
    std::function<void()> block;
};

// Only its address matters: it is both the key of the attached ClickAction and the target identity
// passed to addTarget.
const char kClickKey = 0;

}  // namespace

std::shared_ptr<Button> createNewWithByImgName(std::string_view imageName) {
    auto button = std::make_shared<Button>();
    setBackImgByImgName(*button, imageName);
    return button;
}

std::string buttonTitle(const Button& button) {
    return button.currentTitle();
}

void setButtonTitle(Button& button, std::string title) {
    button.setTitle(std::move(title));
}

void setBackImg(Button& button, std::shared_ptr<const platform::Image> image) {
    button.setBackgroundImage(std::move(image));
}

void setBackImgByImgName(Button& button, std::string_view imageName) {
    setBackImg(button, platform::imageNamed(imageName));
}

void setClickAction(Button& button, std::function<void()> block) {
    auto action = button.associatedObject<ClickAction>(&kClickKey);
    // Only the first call attaches and registers; later calls just swap the block, and an empty
    // one makes taps do nothing.
    if (!action) {
        action = std::make_shared<ClickAction>();
        button.setAssociatedObject(&kClickKey, action);
        button.addTarget(&kClickKey, platform::ControlEventTouchUpInside, [action](platform::Control&) {
            // Running a copy keeps the function alive even if it replaces action->block while it
            // runs.
            const auto run = action->block;  // the block may set the button's next action
            if (run) run();
        });
    }
    action->block = std::move(block);
}

std::function<void()> clickAction(const Button& button) {
    const auto action = button.associatedObject<ClickAction>(&kClickKey);
    return action ? action->block : std::function<void()>();
}

void raiseClickEvent(Button& button) {
    if (const auto block = clickAction(button)) block();
}
