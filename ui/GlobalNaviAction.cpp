/*
 * Routes screen changes through the shared navigation controller, fetched anew on each call. Views
 * are first wrapped in a CommonController, then take the same path as ready-made controllers.
 * Before a push or a presentation, the new controller is linked to the screen it will cover, so it
 * can find its way back to that screen's controller and view.
 */
#include "ui/GlobalNaviAction.h"

#include "model/GlobalObjEty.h"
#include "platform/ui/controller/NavigationController.h"
#include "ui/CommonController.h"
#include "ui/CommonView.h"

void GlobalNaviAction::PushComView(std::shared_ptr<CommonView> view) {
    PushController(CommonController::initWithCommonView(std::move(view)));
}

void GlobalNaviAction::PresentComView(std::shared_ptr<CommonView> view) {
    auto controller = CommonController::initWithCommonView(std::move(view));
    // Set before presenting, so the controller already knows its mode when it comes on screen.
    controller->showType = CommonController::ShowPresented;
    presentModalViewController(std::move(controller));
}

void GlobalNaviAction::PushController(std::shared_ptr<platform::ViewController> controller) {
    auto navigation = GlobalObjEty::sharedNaviController();
    if (!navigation || !controller) return;
    // Has to come before the push: afterwards the visible controller could be the new one, which
    // would then be linked to itself.
    proccessReleationWithController(*controller);
    navigation->pushViewController(std::move(controller), true);
}

void GlobalNaviAction::presentModalViewController(std::shared_ptr<platform::ViewController> controller) {
    auto navigation = GlobalObjEty::sharedNaviController();
    if (!navigation || !controller) return;
    // Linked before presenting for the same reason as in PushController.
    proccessReleationWithController(*controller);
    navigation->presentViewController(std::move(controller), true);
}

void GlobalNaviAction::PopViewController() {
    PopViewControllerWithAnimate(true);
}

void GlobalNaviAction::PopViewControllerToRoot() {
    PopViewControllerToRootWithAnimate(true);
}

void GlobalNaviAction::PopViewControllerWithAnimate(bool animated) {
    if (auto navigation = GlobalObjEty::sharedNaviController()) navigation->popViewController(animated);
}

void GlobalNaviAction::PopViewControllerToRootWithAnimate(bool animated) {
    if (auto navigation = GlobalObjEty::sharedNaviController()) navigation->popToRootViewController(animated);
}

void GlobalNaviAction::PopViewControllerToController(const platform::ViewController* controller,
                                                     bool animated) {
    if (auto navigation = GlobalObjEty::sharedNaviController())
        navigation->popToViewController(controller, animated);
}

platform::ViewController* GlobalNaviAction::currentPresentController() {
    auto navigation = GlobalObjEty::sharedNaviController();
    // The result is a plain pointer that gives the caller no ownership; null when there is no
    // navigation controller.
    return navigation ? navigation->visibleViewController() : nullptr;
}

void GlobalNaviAction::proccessReleationWithController(platform::ViewController& controller) {
    auto* opened = dynamic_cast<CommonController*>(&controller);
    // Other controller types have no fields for these links and are opened unlinked.
    if (!opened) return;
    platform::ViewController* visible = currentPresentController();
    // Linked for a visible controller of any type; with nothing visible the link is emptied.
    opened->preController = visible ? visible->weak_from_this() : std::weak_ptr<platform::ViewController>();
    auto* previous = dynamic_cast<CommonController*>(visible);
    // If the visible screen is not a CommonController, the remaining links keep the values they
    // had.
    if (!previous) return;
    // The cast cannot pick a wrong type, since the dynamic_cast above has already proved it.
    opened->preCommonController = std::static_pointer_cast<CommonController>(previous->shared_from_this());
    const auto& shown = previous->getInnerComView();
    opened->preCommonView = shown;
    // The wrapped view gets the link too, so it can reach the previous view without asking its
    // controller.
    if (const auto& inner = opened->getInnerComView()) inner->preCommonView = shown;
}
