#pragma once
#include "platform/services/weibo/WeiboApiClientDelegate.h"
#include "ui/CommonController.h"
#include "weibo/GotoAuthorizeView.h"
#include "weibo/GotoOfficialWeiboView.h"

#include <memory>

namespace platform {
class View;
class WeiboApiClient;
}  // namespace platform
class AuthorizeView;
class OfficialWeiboView;

// "交警微博": the login view until a Weibo login exists, then the official timeline with a log-out
// button; logging out brings the login view back.
class WeiboController : public CommonController,
                        public GotoOfficialWeiboView,
                        public GotoAuthorizeView,
                        public platform::WeiboApiClientDelegate {
public:
    static constexpr double kLoginDelay = 0.5;
    static constexpr int kNoButtonType = 0;
    static constexpr int kLogOutType = 8;

    static std::shared_ptr<WeiboController> inits();
    ~WeiboController() override;

    void proccessView(std::shared_ptr<platform::View> view);
    void gotoOfficialWeiboView() override;
    void gotoAuthorizeView() override;
    void naviLogoutClick() override;

    AuthorizeView& authorizeView();
    OfficialWeiboView& officialWeiboView();
    platform::View* currentView() const { return currentView_; }
    platform::WeiboApiClient& weiBoEngine() const { return *weiBoEngine_; }

protected:
    WeiboController() = default;

private:
    void enter();
    void showLoginView();
    void showTimeline();

    std::unique_ptr<platform::WeiboApiClient> weiBoEngine_;
    platform::View* currentView_ = nullptr;  // not owned: one of the two views below
    std::shared_ptr<AuthorizeView> authorizeView_;
    std::shared_ptr<OfficialWeiboView> officialWeiboView_;
};
