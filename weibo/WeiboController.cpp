/*
 * Runs one screen that shows either a login view or a timeline, both reporting back through raw
 * delegate pointers to the controller. The factory creates both views and the client before
 * enter() picks the first view. Later switches take the current view out and put the other in. The
 * destructor cancels the pending login and clears the back pointers.
 */
#include "weibo/WeiboController.h"

#include "platform/core/RunLoop.h"
#include "platform/services/weibo/WeiboApiClient.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"
#include "weibo/AuthorizeView.h"
#include "weibo/OfficialWeiboConfig.h"
#include "weibo/OfficialWeiboView.h"

using namespace platform;

namespace {

const ScreenRegistration kWeiboControllerScreen{
    "WeiboController", [] { GlobalNaviAction::PushController(WeiboController::inits()); }};

}  // namespace

std::shared_ptr<WeiboController> WeiboController::inits() {
    std::shared_ptr<WeiboController> controller(new WeiboController());
    controller->setUpWithTitle("交警微博", kNoButtonType);
    // These two calls also create the views. enter() passes authorizeView_ and officialWeiboView_
    // on as they are, so without this step it would add a null view.
    controller->authorizeView().delegate1 = controller.get();
    controller->officialWeiboView().delegate1 = controller.get();
    controller->weiBoEngine_ =
        std::make_unique<WeiboApiClient>(OfficialWeiboConfig::kAppKey, OfficialWeiboConfig::kAppSecret);
    controller->weiBoEngine_->setRootViewController(controller.get());
    controller->weiBoEngine_->setDelegate(controller.get());
    controller->weiBoEngine_->setRedirectURI(OfficialWeiboConfig::kRedirectURI);
    controller->weiBoEngine_->setIsUserExclusive(false);
    controller->enter();
    return controller;
}

// The views' alerts may outlive this controller: they must not reach it then.
WeiboController::~WeiboController() {
    RunLoop::main().cancelPerformsOfTarget(this);
    if (authorizeView_) authorizeView_->delegate1 = nullptr;
    if (officialWeiboView_) officialWeiboView_->delegate1 = nullptr;
}

AuthorizeView& WeiboController::authorizeView() {
    if (!authorizeView_) authorizeView_ = AuthorizeView::initView();
    return *authorizeView_;
}

OfficialWeiboView& WeiboController::officialWeiboView() {
    if (!officialWeiboView_) officialWeiboView_ = OfficialWeiboView::initView();
    return *officialWeiboView_;
}

void WeiboController::proccessView(std::shared_ptr<View> view) {
    // Read before the move, which leaves the parameter empty.
    currentView_ = view.get();
    addContentView(std::move(view));
}

void WeiboController::enter() {
    // An expired login counts as none, so the timeline is not refreshed with it.
    if (!weiBoEngine_->isLoggedIn() || weiBoEngine_->isAuthorizeExpired()) return showLoginView();
    proccessView(officialWeiboView_);
    changeType(kLogOutType);
    officialWeiboView().refresh(true);
}

void WeiboController::showLoginView() {
    proccessView(authorizeView_);
    changeType(kNoButtonType);
    const DelayKey kLoginKey{this, "logInWithSuperView", ""};
    // Cancelling first leaves at most one login pending under this key: a second call within the
    // 0.5 seconds starts the wait again. The task captures a bare this, so the destructor must
    // cancel it too.
    RunLoop::main().cancelPerform(kLoginKey);
    RunLoop::main().performAfterDelay(kLoginKey, kLoginDelay,
                                      [this] { authorizeView().logInWithSuperView(authorizeView_.get()); });
}

void WeiboController::gotoOfficialWeiboView() {
    if (currentView_) currentView_->removeFromSuperview();
    showTimeline();
}

void WeiboController::showTimeline() {
    proccessView(officialWeiboView_);
    changeType(kLogOutType);
    officialWeiboView().awakeFromNib();
    officialWeiboView().refresh(true);
}

void WeiboController::gotoAuthorizeView() {
    if (currentView_) currentView_->removeFromSuperview();
    showLoginView();
}

void WeiboController::naviLogoutClick() {
    officialWeiboView().CallWeiboLogOut();
}
