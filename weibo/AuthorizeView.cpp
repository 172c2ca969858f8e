/*
 * Builds the Weibo login view from a layout registered in code and runs the login through a Weibo
 * client. awakeFromNib() sets the keys and creates the client, so it must have run before
 * logInWithSuperView() or engine() is used. The alert that follows a login has this view as its
 * delegate, and its first button sends the host on.
 */
#include "weibo/AuthorizeView.h"

#include "platform/services/weibo/WeiboApiClient.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/view/Window.h"
#include "ui/Inits.h"
#include "weibo/GotoOfficialWeiboView.h"
#include "weibo/OfficialWeiboConfig.h"
#include "weibo/WeiboClients.h"

using namespace platform;

namespace {

// A quiet page under the login page while it opens: the Weibo mark and what logging in is for.
void buildAuthorizeView(NibObjects& objects) {
    auto view = std::make_shared<AuthorizeView>();
    view->setFrame(Rect::make(0, 0, 320, 416));
    view->setBackgroundColor(Color::fromRGBA255(242, 242, 242));
    auto mark = std::make_shared<ImageView>(imageNamed("weiboLogo"));
    mark->setFrame(Rect::make(120, 90, 80, 80));
    auto tip = std::make_shared<Label>(Rect::make(20, 186, 280, 44));
    tip->setText("登录微博后即可查看交警微博");
    tip->setTextAlignment(TextAlignment::Center);
    tip->setFont(Font::systemFont(15));
    tip->setTextColor(Color::white(0.4, 1));
    tip->setNumberOfLines(2);
    for (const auto& part : {std::static_pointer_cast<View>(mark), std::static_pointer_cast<View>(tip)}) {
        // Flexible side margins keep both parts centred in a wider view, since each starts with
        // equal margins: 120 points for the mark, 20 for the tip.
        part->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin);
        view->addSubview(part);
    }
    objects.addTopLevelObject(view);
}

const NibRegistration kAuthorizeViewLayout{AuthorizeView::kClassName, buildAuthorizeView};

}  // namespace

std::shared_ptr<AuthorizeView> AuthorizeView::initView() {
    return inits<AuthorizeView>();
}

// Defined here, where WeiboApiClient is complete; the header only declares it, and unique_ptr
// could not delete it there.
AuthorizeView::~AuthorizeView() = default;

void AuthorizeView::awakeFromNib() {
    appKey = OfficialWeiboConfig::kAppKey;
    appSecret = OfficialWeiboConfig::kAppSecret;
    engine_ = newWeiboClient(appKey, appSecret, this);
}

void AuthorizeView::logInWithSuperView(View* view) {
    engine_->logIn(view);
    if (Window* shown = window()) shown->makeKeyAndVisible();
}

WeiboLoginCallbacks::AlertAnswer AuthorizeView::loggedInAnswer() {
    // Passes a shared reference beside the bare delegate pointer, so whoever holds the answer also
    // keeps this view alive.
    return {kLoggedInTag, this, shared_from_this()};
}

void AuthorizeView::alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    // The tag singles out the success alert, and a host that has cleared delegate1 is not called.
    if (alert.tag() == kLoggedInTag && buttonIndex == 0 && delegate1) delegate1->gotoOfficialWeiboView();
}
