/*
 * Gives GlobalObjEty one builder for each layer of the app shell. Nothing is built here: the
 * closures run when GlobalObjEty calls them, and each returns a base-class pointer, so the
 * concrete types stay in this place.
 */
#include "app/AppShell.h"

#include "app/MainAppHomePageController.h"
#include "app/MainAppHomePageView.h"
#include "app/MainAppNaviController.h"
#include "app/MainAppWindow.h"
#include "model/EtyModal.h"
#include "model/GlobalObjEty.h"

void installAppShell() {
    GlobalObjEty::setShellBuilders({
        .window =
            [] {
                auto window = MainAppWindow::initWindow();
                // The modal is given the same window as the caller, at the moment it is made.
                EtyModal::sharedModal().tempMarkWin = window;
                return std::shared_ptr<platform::Window>(window);
            },
        .naviController =
            [] {
                return std::shared_ptr<platform::NavigationController>(
                    MainAppNaviController::initController());
            },
        .homePageController =
            [] {
                return std::shared_ptr<platform::ViewController>(MainAppHomePageController::initController());
            },
        .homePageView = [] { return std::shared_ptr<platform::View>(MainAppHomePageView::initView()); },
    });
}
