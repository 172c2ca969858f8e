#pragma once
#include "model/GlobalObjEty.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/Window.h"
#include "ui/CommonController.h"
#include "ui/CommonView.h"
#include "ui/ZelHudView.h"

#include <memory>
#include <utility>

namespace testsupport {

// The app's window for screen tests, over the test fixture `Base`: a navigation controller rooted at a
// bar-less screen, installed as the app shell so GlobalNaviAction and the model's prompts reach it,
// and a host to tap and draw it.
template <class Base>
class AppWindowTest : public Base {
protected:
    // A fresh window on a screen `height` points tall, in place of any earlier one. A toast left by an
    // earlier window is taken away, since it would cover this one's screens.
    void showAppWindow(std::shared_ptr<CommonView> root, double height) {
        host.reset();
        platform::Screen::setMainBounds({320, height});
        ZelHudView::dismiss();
        rootController = CommonController::initWithCommonView(std::move(root), false);
        navigation = std::make_shared<platform::NavigationController>(rootController);
        window = std::make_shared<platform::Window>();
        window->setRootViewController(navigation);
        GlobalObjEty::ShellBuilders shell;
        shell.naviController = [this] { return navigation; };
        shell.window = [this] { return window; };
        GlobalObjEty::setShellBuilders(shell);
        host = std::make_unique<platform::HeadlessHost>(window);
    }
    // A fresh window over a blank root screen.
    void useScreenHeight(double height) {
        root = std::make_shared<CommonView>();
        showAppWindow(root, height);
    }
    void closeAppWindow() {
        GlobalObjEty::setShellBuilders({});
        host.reset();
        navigation.reset();
        rootController.reset();
        window.reset();
        platform::Screen::resetMainBounds();
    }

    // The screen shown by the top controller, as that class; null when it shows another.
    template <class Screen>
    std::shared_ptr<Screen> topScreen() const {
        auto* controller = dynamic_cast<CommonController*>(navigation->topViewController());
        return controller ? std::dynamic_pointer_cast<Screen>(controller->getInnerComView()) : nullptr;
    }

    std::shared_ptr<CommonView> root;  // the blank root screen of useScreenHeight
    std::shared_ptr<CommonController> rootController;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<platform::Window> window;
    std::unique_ptr<platform::HeadlessHost> host;
};

}  // namespace testsupport
