/*
 * Builds a window of the main screen's size, filled by one picture that resizes with it, and hands
 * it to the caller.
 */
#include "platform/ui/controller/LaunchScreen.h"

#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"

namespace platform {

namespace {

constexpr double kTallScreenHeight = 568;

}  // namespace

std::shared_ptr<Window> makeLaunchWindow() {
    auto window = std::make_shared<Window>(Screen::mainBounds());
    auto picture = std::make_shared<ImageView>(window->bounds());
    // The limit is a minimum: 568 points or more takes the tall picture, 480 takes the other.
    picture->setImage(
        imageNamed(Screen::mainBounds().height() >= kTallScreenHeight ? "Default-568h" : "Default"));
    picture->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    window->addSubview(picture);
    return window;
}

}  // namespace platform
