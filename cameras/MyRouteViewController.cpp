/*
 * Builds the page of one route, either a user's own or the example, and relays events between that
 * page and whoever opened the screen. Both factories go through make, which creates the controller
 * with its MyRouteView; the user's variant then wires the callbacks and starts the server load,
 * while the example is handed its own cameras after a delay. Edit menu choices go down to the
 * view, and a deletion comes back through callDeleteMyRoute, where the style decides what follows.
 */
#include "cameras/MyRouteViewController.h"

#include "cameras/MyRouteView.h"
#include "model/EtyMyRoute.h"
#include "model/GlobalObjEty.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/controller/ActionSheet.h"
#include "platform/ui/controller/NavigationController.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/WeakOf.h"

namespace {

constexpr int kControllerWithEditButton = 2;
constexpr int kControllerPlain = 0;
constexpr size_t kRouteListIndex = 1;  // the screen right above the home page

}  // namespace

std::shared_ptr<MyRouteViewController> MyRouteViewController::make(std::shared_ptr<EtyMyRoute> route,
                                                                   int controllerType) {
    std::shared_ptr<MyRouteViewController> controller(new MyRouteViewController());
    controller->attachEty_ = std::move(route);
    // A null route and a route without a name both give an empty title.
    const auto& name = controller->attachEty_ ? controller->attachEty_->myRouteName : std::nullopt;
    controller->setUpWithTitle(name.value_or(""), controllerType);
    controller->mainView_ = inits<MyRouteView>();
    controller->mainView_->setAttachMyRoute(controller->attachEty_);
    return controller;
}

std::shared_ptr<MyRouteViewController> MyRouteViewController::initwithMyRouteEty(
    std::shared_ptr<EtyMyRoute> route) {
    auto controller = make(std::move(route), kControllerWithEditButton);
    MyRouteView& page = *controller->mainView_;
    // The controller owns the page and the page owns these callbacks, so a strong pointer here
    // would form a cycle that frees neither. The opener's callback is looked up when the event
    // fires, so it may be set after this method returns.
    page.changeNameCompleted = [weak = weakOf(*controller)] {
        auto self = weak.lock();
        if (self && self->changeNameCompleted) self->changeNameCompleted();
    };
    page.changeRouteCompleted = [weak = weakOf(*controller)] {
        auto self = weak.lock();
        if (self && self->changeRouteCompleted) self->changeRouteCompleted();
    };
    page.setDelegate(controller.get());
    page.setStart();
    page.changeViewWithAnimate(false);
    controller->addContentView(controller->mainView_);
    return controller;
}

std::shared_ptr<MyRouteViewController> MyRouteViewController::initExamplewithMyRouteEty(
    std::shared_ptr<EtyMyRoute> route) {
    auto controller = make(std::move(route), kControllerPlain);
    // Holds the controller weakly, so nothing happens if the screen is gone before the delay ends.
    platform::RunLoop::main().performAfterDelay(kExampleDelay, [weak = weakOf(*controller)] {
        if (auto self = weak.lock()) self->setExapmleRoute();
    });
    controller->mainView_->changeViewWithAnimate(false);
    controller->addContentView(controller->mainView_);
    return controller;
}

void MyRouteViewController::setExapmleRoute() {
    const auto& cameras = attachEty_ ? attachEty_->myRouteCCTVEtys : nullptr;
    mainView_->getExampleData(cameras ? *cameras : EtyCCTVList{});
}

void MyRouteViewController::changeStyleType(int styleType) {
    // The page keeps its own copy of the style, so both must change together.
    styleType_ = styleType;
    mainView_->changeStyleType(styleType);
}

void MyRouteViewController::naviEditClick() {
    // The page reads the clicked index as its EditMenu: 0 deletes, 1 renames, 2 changes the
    // cameras, 3 cancels. Reordering the titles means changing that enum too.
    auto sheet = std::make_shared<platform::ActionSheet>("", "取消", "删除路线",
                                                         std::vector<std::string>{"修改名称", "修改路径"});
    sheet->onClicked = [weak = weakOf(*mainView_)](platform::ActionSheet&, int index) {
        if (auto page = weak.lock()) page->actionSheetClickedButtonAtIndex(index);
    };
    sheet->showInView(mainView_.get());
}

void MyRouteViewController::backAction() {
    if (!isEditState_) {
        CommonController::backAction();
        return;
    }
    // With home, list, editor and this page on the stack, index 1 is the list, so the editor is
    // skipped. With fewer than two screens nothing happens.
    const auto navigation = GlobalObjEty::sharedNaviController();
    if (navigation && navigation->viewControllers().size() > kRouteListIndex)
        GlobalNaviAction::PopViewControllerToController(navigation->viewControllers()[kRouteListIndex].get(),
                                                        true);
}

void MyRouteViewController::callDeleteMyRoute() {
    // Style 0 leaves through backAction, so a page in edit state lands on the route list. Style 1
    // only tells the opener, and other styles do nothing.
    if (styleType_ == 1) {
        if (deleteCompleted) deleteCompleted();
    } else if (styleType_ == 0) {
        backAction();
    }
}

void MyRouteViewController::changeView() {
    mainView_->changeView();
}
