/*
 * Runs the name form in two modes. For a new route the form itself opens the camera step, and this
 * controller only passes the completion on. For a rename the form calls back here as its delegate,
 * the route is sent to the server, and nameSaved decides what to show next.
 */
#include "cameras/CreateMyRouteViewController.h"

#include "api/GlobalDatas.h"
#include "cameras/CreateMyRouteView.h"
#include "cameras/MyRouteViewController.h"
#include "model/EtyMyRoute.h"
#include "model/GlobalFunction.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "ui/BusyRequestCallbacks.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/WeakOf.h"
#include "ui/ZelHudView.h"

using platform::ProgressHUD;

std::shared_ptr<CreateMyRouteViewController> CreateMyRouteViewController::make(const std::string& title,
                                                                               bool modify) {
    std::shared_ptr<CreateMyRouteViewController> controller(new CreateMyRouteViewController());
    controller->setUpWithTitle(title, 0);
    // The :: picks the global template over this class's own static inits.
    controller->contentV_ = ::inits<CreateMyRouteView>();
    controller->contentV_->setIsModify(modify);
    return controller;
}

std::shared_ptr<CreateMyRouteViewController> CreateMyRouteViewController::inits() {
    auto controller = make("创建我的路线", false);
    // The controller owns the form that stores this block, so it is captured weakly. The outer
    // block is read when the route is created and may be set after inits returns.
    controller->contentV_->addRouteCompleted = [weak = weakOf(*controller)] {
        auto self = weak.lock();
        if (self && self->addRouteCompleted) self->addRouteCompleted();
    };
    controller->addContentView(controller->contentV_);
    return controller;
}

// The form keeps the delegate as a plain pointer and hands it the new name on commit, instead of
// opening the camera step.
std::shared_ptr<CreateMyRouteViewController> CreateMyRouteViewController::initsFromEdit(
    std::shared_ptr<EtyMyRoute> route) {
    auto controller = make("修改线路名称", true);
    controller->contentV_->setDelegate(controller.get());
    controller->contentV_->commitButton->setTitle("确定");
    controller->attachMyRoute = std::move(route);
    controller->addContentView(controller->contentV_);
    return controller;
}

// The form needs its own copy, as it passes the style to the camera step it creates; a change
// after that does not reach the step.
void CreateMyRouteViewController::changeStyleType(int styleType) {
    styleType_ = styleType;
    contentV_->changeStyleType(styleType);
}

// Runs on each appearance, so coming back from a later page also brings the keyboard up again.
void CreateMyRouteViewController::viewDidAppear(bool animated) {
    CommonController::viewDidAppear(animated);
    contentV_->focusNameField();
}

void CreateMyRouteViewController::callModifyMyRouteName(const std::string& name) {
    // A separate object carries the new name, so the attached route keeps its old one if the save
    // fails. The camera list itself is shared by both, not copied.
    auto renamed = EtyMyRoute::createNew(name, attachMyRoute ? attachMyRoute->myRouteID : std::nullopt);
    if (attachMyRoute) renamed->myRouteCCTVEtys = attachMyRoute->myRouteCCTVEtys;
    ProgressHUD::showWithStatus("正在修改", platform::ProgressHUDMask::Clear);
    GlobalFunction::hideKeyBoard();
    GlobalDatas::editRouteWithRouteEty(renamed, busyRequestCallbacks<void>(
                                                    [weak = weakOf(*this), renamed] {
                                                        // The toast comes before the check, so success is
                                                        // reported even when the page is already gone.
                                                        ZelHudView::showWithStatus("修改成功");
                                                        if (auto self = weak.lock()) self->nameSaved(renamed);
                                                    },
                                                    {"修改失败", "操作超时，修改失败"}));
}

// Style 0 opens the renamed route's page; the completion block runs with every style, after that
// push.
void CreateMyRouteViewController::nameSaved(const std::shared_ptr<EtyMyRoute>& route) {
    if (styleType_ == 0) {
        auto page = MyRouteViewController::initwithMyRouteEty(route);
        page->confiIsEditState();
        GlobalNaviAction::PushController(page);
    }
    if (changeNameCompleted) changeNameCompleted();
}
