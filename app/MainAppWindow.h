#pragma once
#include "platform/ui/view/Window.h"

// The app's one window, rooted at the navigation controller.
class MainAppWindow : public platform::Window {
public:
    // Covers the main screen, shows the status bar (black, light text on system 7 and later), takes
    // the navigation controller as root and becomes key and visible.
    static std::shared_ptr<MainAppWindow> initWindow();

private:
    using Window::Window;
};
