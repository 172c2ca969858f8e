/*
 * Creates the window at the size of the main screen, sets up the status bar, then gives the window
 * its root and shows it.
 */
#include "app/MainAppWindow.h"

#include "model/GlobalFunction.h"
#include "model/GlobalObjEty.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/StatusBar.h"

std::shared_ptr<MainAppWindow> MainAppWindow::initWindow() {
    std::shared_ptr<MainAppWindow> window(new MainAppWindow(platform::Screen::mainBounds()));
    platform::StatusBar::setHidden(false);
    if (GlobalFunction::checkisIos7()) platform::StatusBar::setStyle(platform::StatusBarStyle::BlackOpaque);
    // The root goes in before the window becomes visible, so it never appears without content.
    window->setRootViewController(GlobalObjEty::sharedNaviController());
    window->makeKeyAndVisible();
    return window;
}
