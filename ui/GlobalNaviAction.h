#pragma once
#include <memory>

namespace platform {
class ViewController;
}
class CommonView;

// Push, present and pop on the app's one navigation controller (GlobalObjEty::sharedNaviController).
// All animate unless a flag says otherwise; with no navigation controller they do nothing.
class GlobalNaviAction {
public:
    GlobalNaviAction() = delete;

    // Wraps the screen in a new controller with a bar and pushes it.
    static void PushComView(std::shared_ptr<CommonView> view);
    // Wraps the screen in a new controller and presents it modally (its back dismisses).
    static void PresentComView(std::shared_ptr<CommonView> view);
    static void PushController(std::shared_ptr<platform::ViewController> controller);
    static void presentModalViewController(std::shared_ptr<platform::ViewController> controller);
    static void PopViewController();
    static void PopViewControllerToRoot();
    static void PopViewControllerWithAnimate(bool animated);
    static void PopViewControllerToRootWithAnimate(bool animated);
    static void PopViewControllerToController(const platform::ViewController* controller, bool animated);
    static platform::ViewController* currentPresentController();
    // Links a new CommonController to the screen visible now (its previous controller and view).
    static void proccessReleationWithController(platform::ViewController& controller);
};
