/*
 * Hosts the camera picker, asks whether to save, and turns the picked cameras into a route that is
 * sent to the server. Both the save button and back lead to the same question, whose answer either
 * starts commitClick or leaves the page. commitClick builds one route object, and the editing flag
 * then picks the change or the create request. The request callbacks hold that route strongly and
 * the controller weakly, so an answer that comes after the page is gone shows nothing.
 */
#include "cameras/CreateMyRouteCCTVViewController.h"

#include "api/GlobalDatas.h"
#include "cameras/CreateMyRouteCCTVView.h"
#include "cameras/MyRouteViewController.h"
#include "model/EtyMyRoute.h"
#include "model/GlobalFunction.h"
#include "model/GlobalObjEty.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "ui/BusyRequestCallbacks.h"
#include "ui/ButtonCategory.h"
#include "ui/CommonNavigationBar.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/WeakOf.h"
#include "ui/ZelHudView.h"

using namespace platform;

namespace {

// The values are the button positions in the alert made by askToSave: the cancel button is 0 and
// the others follow in list order. Reordering those titles means reordering these values.
enum SaveAnswer { kCancel = 0, kSave = 1, kDoNotSave = 2 };

// In each pair the first text says that the request failed, the second that it timed out.
constexpr FailureTexts kChangeTexts{"修改失败", "操作超时，修改失败"};
constexpr FailureTexts kCreateTexts{"创建失败", "操作超时，创建失败"};

}  // namespace

// Does the setup common to creating and editing, but leaves adding the picker to the page to the
// callers, so that editing can hand over its route and pictures first. The constructor is private,
// hence new instead of make_shared.
std::shared_ptr<CreateMyRouteCCTVViewController> CreateMyRouteCCTVViewController::make(
    const std::string& title, bool modify) {
    std::shared_ptr<CreateMyRouteCCTVViewController> controller(new CreateMyRouteCCTVViewController());
    controller->setUpWithTitle(title, 0);
    // The leading :: is needed: inside this class a plain inits would find the static member of
    // that name.
    controller->contentV_ = ::inits<CreateMyRouteCCTVView>();
    controller->isModify_ = modify;
    controller->contentV_->setIsModify(modify);
    return controller;
}

std::shared_ptr<CreateMyRouteCCTVViewController> CreateMyRouteCCTVViewController::inits() {
    auto controller = make("创建我的路线", false);
    controller->addContentView(controller->contentV_);
    controller->addSaveBtn();
    return controller;
}

std::shared_ptr<CreateMyRouteCCTVViewController> CreateMyRouteCCTVViewController::initsFromEdit(
    std::shared_ptr<EtyMyRoute> route, const std::vector<std::shared_ptr<const Image>>& images) {
    auto controller = make("修改路径", true);
    // The route is copied here and moved into the picker on the next line; in the other order this
    // member would end up null.
    controller->attachMyRoute = route;
    controller->contentV_->setAttachMyRoute(std::move(route));
    controller->contentV_->setInitCustomImg(images);
    controller->addContentView(controller->contentV_);
    controller->addSaveBtn();
    return controller;
}

// The alert keeps a plain pointer to this controller as its delegate and may be held elsewhere
// while it shows, so the pointer is cleared before the controller goes.
CreateMyRouteCCTVViewController::~CreateMyRouteCCTVViewController() {
    if (saveQuestion_) saveQuestion_->setDelegate(nullptr);
}

// Hidden until the user has confirmed the roads to pick cameras from.
void CreateMyRouteCCTVViewController::addSaveBtn() {
    // On the 320-point bar the button starts at 320 - 56 - 8 = 256 and ends 8 points from the
    // right edge; its height is centred in the bar.
    saveButton_ =
        std::make_shared<Button>(Rect::make(320 - kSaveButtonWidth - 8, (kBarHeight - kSaveButtonHeight) / 2,
                                            kSaveButtonWidth, kSaveButtonHeight));
    saveButton_->layer().setCornerRadius(4);
    saveButton_->layer().setBorderWidth(1);
    saveButton_->layer().setBorderColor(Color{1, 1, 1, 1});
    setButtonTitle(*saveButton_, "保存");
    saveButton_->setTitleFont(Font::systemFont(14));
    saveButton_->setTitleColor(Color{1, 1, 1, 1});
    saveButton_->setHidden(true);
    if (naviBar()) naviBar()->addSubview(saveButton_);
    // The picker stores this block, so it holds the button weakly and does nothing once the button
    // is gone.
    contentV_->selectMutiRoadsBlock = [button = std::weak_ptr(saveButton_)] {
        if (auto shown = button.lock()) shown->setHidden(false);
    };
    // The controller owns the button and the button owns this action; a strong reference here
    // would keep both alive forever.
    setClickAction(*saveButton_, [weak = weakOf(*this)] {
        if (auto self = weak.lock()) self->askToSave();
    });
}

void CreateMyRouteCCTVViewController::backAction() {
    askToSave();
}

// The alert is kept in a member so that the destructor can detach it.
void CreateMyRouteCCTVViewController::askToSave() {
    saveQuestion_ = std::make_shared<AlertView>("", "是否保存设置？", this, "取消",
                                                std::vector<std::string>{"保存", "不保存"});
    saveQuestion_->show();
}

// Cancel matches neither branch, so the user stays on the page with the picked cameras untouched.
void CreateMyRouteCCTVViewController::alertViewClickedButtonAtIndex(AlertView&, int buttonIndex) {
    if (buttonIndex == kSave)
        commitClick();
    else if (buttonIndex == kDoNotSave)
        leaveWithoutSaving();
}

// An edit goes back one page. A new route goes back to the name step, dropping whatever lies above
// it.
void CreateMyRouteCCTVViewController::leaveWithoutSaving() {
    if (isModify_) {
        GlobalNaviAction::PopViewController();
        return;
    }
    const auto navigation = GlobalObjEty::sharedNaviController();
    // Index 2 exists only when the stack holds at least three controllers, so the size is checked
    // before indexing.
    if (navigation && navigation->viewControllers().size() > kNameStepIndex)
        GlobalNaviAction::PopViewControllerToController(navigation->viewControllers()[kNameStepIndex].get(),
                                                        true);
}

void CreateMyRouteCCTVViewController::naviSearchClick() {
    contentV_->selectRoadClick();
}

// A route needs at least one camera; with none the user gets a notice and nothing is sent.
void CreateMyRouteCCTVViewController::commitClick() {
    if (contentV_->getIdArray().empty()) {
        std::make_shared<AlertView>("", "请添加监控照片点", nullptr, "确认")->show();
        return;
    }
    // Must come before the list is copied below: until this call the cameras are in the order they
    // were placed, not in slot order.
    contentV_->reListIdArray();
    // The id stays empty here. saveChanged fills it from the edited route, saveNew from the
    // server's answer.
    auto route = EtyMyRoute::createNew(myRouteName, std::nullopt);
    route->myRouteCCTVEtys = std::make_shared<EtyCCTVList>(contentV_->getIdArray());
    if (isModify_)
        saveChanged(route);
    else
        saveNew(route);
}

// The id tells the server which route to change. The name also comes from the edited route,
// replacing the one commitClick passed in, as this page does not edit names.
void CreateMyRouteCCTVViewController::saveChanged(const std::shared_ptr<EtyMyRoute>& route) {
    if (attachMyRoute) {
        route->myRouteID = attachMyRoute->myRouteID;
        route->myRouteName = attachMyRoute->myRouteName;
    }
    GlobalFunction::hideKeyBoard();
    ProgressHUD::showWithStatus("正在修改", ProgressHUDMask::Clear);
    GlobalDatas::editRouteWithRouteEty(route, busyRequestCallbacks<void>(
                                                  [weak = weakOf(*this), route] {
                                                      auto self = weak.lock();
                                                      if (!self) return;
                                                      self->showSaved(route, "修改成功");
                                                      if (self->changeRouteCompleted)
                                                          self->changeRouteCompleted();
                                                  },
                                                  kChangeTexts));
}

// Unlike a change, the answer carries data: the id given to the new route.
void CreateMyRouteCCTVViewController::saveNew(const std::shared_ptr<EtyMyRoute>& route) {
    ProgressHUD::show(ProgressHUDMask::Black);
    GlobalDatas::addRouteWithRouteEty(route, busyRequestCallbacks<Json>(
                                                 [weak = weakOf(*this), route](Json answer) {
                                                     // Set before the route page is opened, because that
                                                     // page receives this same route object.
                                                     route->myRouteID =
                                                         GlobalFunction::getSaveString(answer["routeid"]);
                                                     auto self = weak.lock();
                                                     if (!self) return;
                                                     self->showSaved(route, "创建成功");
                                                     if (self->addRouteCompleted) self->addRouteCompleted();
                                                 },
                                                 kCreateTexts));
}

// From the route list the saved route opens on a page whose back returns to the list; play mode
// takes the user back itself.
void CreateMyRouteCCTVViewController::showSaved(const std::shared_ptr<EtyMyRoute>& route, const char* toast) {
    // With any other style the toast and the page are skipped, yet the callers still run their
    // completion block after this returns.
    if (styleType_ != 0) return;
    ZelHudView::showWithStatus(toast);
    auto page = MyRouteViewController::initwithMyRouteEty(route);
    page->confiIsEditState();
    GlobalNaviAction::PushController(page);
}
