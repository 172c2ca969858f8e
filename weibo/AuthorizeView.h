#pragma once
#include "platform/ui/controller/AlertViewDelegate.h"
#include "platform/ui/view/View.h"
#include "weibo/WeiboLoginCallbacks.h"

#include <memory>
#include <string>

namespace platform {
class WeiboApiClient;
}
class GotoOfficialWeiboView;

// The Weibo login view: it shows the open API's login page inside itself and, once the user has
// confirmed "登录成功！", tells its host to go on.
class AuthorizeView : public platform::View, public WeiboLoginCallbacks, private platform::AlertViewDelegate {
public:
    static constexpr const char* kClassName = "AuthorizeView";
    static constexpr int kLoggedInTag = 123;

    static std::shared_ptr<AuthorizeView> initView();
    ~AuthorizeView() override;

    void awakeFromNib() override;
    // Opens the login page filling `view`.
    void logInWithSuperView(platform::View* view);

    platform::WeiboApiClient& engine() const { return *engine_; }
    GotoOfficialWeiboView* delegate1 = nullptr;  // not owned; its owner clears it before it goes
    std::string appKey;
    std::string appSecret;

private:
    AlertAnswer loggedInAnswer() override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;

    std::unique_ptr<platform::WeiboApiClient> engine_;
};
