#pragma once
#include "platform/core/Date.h"
#include "platform/services/weibo/WeiboApiClientDelegate.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Image;
class View;
class ViewController;
class WebView;

// The Weibo open API. Made with the app's key and secret; logs in through the server's own login page,
// shown in a web view inside a given view, and keeps the login (token, user id, expiry) in the keychain,
// so every client of the same key sees it, also after a restart. Calls go to the API base (a configuration
// value) with the token; answers come parsed, on the main thread. A refused or expired login is told as
// such and never as a success.
class WeiboApiClient {
public:
    // The server, "https://api.weibo.com/" unless TRAFFIC_WEIBO_SERVER names another: the API base is its
    // "2/", the login page its "oauth2/authorize".
    static void setServer(std::string root);
    static const std::string& server();
    static std::string apiBase();

    WeiboApiClient(std::string appKey, std::string appSecret);
    ~WeiboApiClient();
    WeiboApiClient(const WeiboApiClient&) = delete;
    WeiboApiClient& operator=(const WeiboApiClient&) = delete;

    WeiboApiClientDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(WeiboApiClientDelegate* delegate) { delegate_ = delegate; }
    void setRootViewController(ViewController* controller) { rootViewController_ = controller; }  // not owned
    ViewController* rootViewController() const { return rootViewController_; }
    void setRedirectURI(std::string uri) { redirectURI_ = std::move(uri); }
    const std::string& redirectURI() const { return redirectURI_; }
    void setIsUserExclusive(bool exclusive) { userExclusive_ = exclusive; }
    bool isUserExclusive() const { return userExclusive_; }

    bool isLoggedIn() const;
    bool isAuthorizeExpired() const;
    std::optional<std::string> userID() const;
    std::optional<std::string> accessToken() const;
    std::optional<Date> expirationDate() const;

    // Shows the login page filling the view; an existing, unexpired login is told as already logged in.
    void logIn(View* view);
    void logOut();

    // A method path ("statuses/user_timeline.json") with "GET" or "POST" and text parameters.
    void loadRequestWithMethodName(const std::string& methodName, const std::string& httpMethod,
                                   const std::map<std::string, std::string>& params);
    // A new post: the text alone, or with the picture (sent as a JPEG).
    void sendWeiBoWithText(const std::string& text, const std::shared_ptr<Image>& image = nullptr);

    // The login page's web view while it shows.
    WebView* loginWebView() const { return loginView_.get(); }

private:
    struct Login;
    class LoginPage;

    std::optional<Login> storedLogin() const;
    void store(const Login& login) const;
    void forgetLogin() const;
    bool loginReturned(const std::string& url);
    void exchangeCode(const std::string& code);
    void closeLoginPage();
    bool mayCall();
    void send(WeiboApiRequest request, std::optional<std::string> body, std::string contentType);
    void answered(const WeiboApiRequest& request, long status,
                  const std::optional<std::string>& transportError, const std::string& body);

    std::string appKey_;
    std::string appSecret_;
    std::string redirectURI_ = "http://";
    bool userExclusive_ = false;
    WeiboApiClientDelegate* delegate_ = nullptr;
    ViewController* rootViewController_ = nullptr;
    std::shared_ptr<WebView> loginView_;
    std::unique_ptr<LoginPage> loginPage_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // answers check it: the client may be gone
};

}  // namespace platform
