/*
 * Logs a user in to the Weibo open API and sends calls with the token it gets. logIn() shows the
 * server's page in a web view, loginReturned() takes the code from the redirect, and
 * exchangeCode() trades it for a token kept in the keychain. Calls pass mayCall() and then send(),
 * and their answers end in answered(), which tells the delegate and updates the stored login. The
 * login is read from the keychain whenever it is needed and is not held in a member, so a change
 * to it counts at once.
 */
#include "platform/services/weibo/WeiboApiClient.h"

#include "platform/core/Hash.h"
#include "platform/core/Keychain.h"
#include "platform/core/PercentEscape.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/share/SharingApps.h"
#include "platform/services/web/WebView.h"
#include "platform/services/web/WebViewDelegate.h"
#include "platform/ui/draw/Image.h"

#include <cstdlib>

namespace platform {

namespace {

constexpr const char* kKeychainService = "WeiboApiClient";
constexpr double kPictureQuality = 0.8;

// The open API's error codes for a login it will not take.
bool isExpiredLoginCode(std::int64_t code) {
    // answered() keeps a login refused with these codes but moves its expiry to the present.
    return code == 21315 || code == 21327;
}
bool isRefusedLoginCode(std::int64_t code) {
    // answered() removes the stored login on these codes, so the next call finds none.
    return code == 21301 || code == 21314 || code == 21316 || code == 21317 || code == 21319 || code == 21332;
}

// The open API's own server unless the environment names another (scripts/run names the sample server).
std::string& configuredServer() {
    // Runs once, on first use: a later change to the environment is not seen, only setServer()
    // changes the value.
    static std::string server = [] {
        const char* named = std::getenv("TRAFFIC_WEIBO_SERVER");
        std::string root = named && *named ? named : "https://api.weibo.com/";
        // Paths are appended directly to the root, so it has to end in a slash.
        if (root.back() != '/') root += '/';
        return root;
    }();
    return server;
}

// Joins escaped pairs in the map's order, sorted by name: b=2 and a=1 give "a=1&b=2". An empty map
// gives an empty text.
std::string queryOf(const std::map<std::string, std::string>& params) {
    std::string query;
    for (const auto& [name, value] : params) {
        if (!query.empty()) query += '&';
        query += escapeFormComponent(name) + "=" + escapeFormComponent(value);
    }
    return query;
}

// A text of JSON that may come as a number or a text ("uid").
std::optional<std::string> textOrNumber(const Json& value) {
    // An empty text counts as missing, so a blank token or user id fails the login.
    if (const std::string* text = value.asString())
        return text->empty() ? std::nullopt : std::optional(*text);
    if (const auto number = value.asInteger()) return std::to_string(*number);
    return std::nullopt;
}

std::string multipartBody(const std::string& boundary, const std::map<std::string, std::string>& fields,
                          const Bytes& picture) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
                value + "\r\n";
    // The picture is the last part; the two dashes after the final boundary close the whole body.
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"pic\"; filename=\"pic.jpg\"\r\n" +
            "Content-Type: image/jpeg\r\n\r\n" + textOf(picture) + "\r\n--" + boundary + "--\r\n";
    return body;
}

}  // namespace

// The expiry is a moment, not a lifetime, so it still holds after a restart.
struct WeiboApiClient::Login {
    std::string accessToken;
    std::string userID;
    Date expires;
};

// The login page's delegate: it watches for the return to the redirect address.
class WeiboApiClient::LoginPage : public WebViewDelegate {
public:
    explicit LoginPage(WeiboApiClient& client) : client_(client) {}
    bool webViewShouldStartLoadWithRequest(WebView&, const HttpRequest& request) override {
        // False stops the web view from loading the redirect address, which only carries the
        // answer.
        return !client_.loginReturned(request.url);
    }
    void webViewDidFailLoadWithError(WebView&, const std::string& error) override {
        if (error == "cancelled") return;  // a newer page of the login took over
        // Closed before the delegate hears of it, so a delegate that calls logIn() again from
        // there keeps its new page.
        client_.closeLoginPage();
        if (client_.delegate_) client_.delegate_->engineDidFailToLogIn(client_, error);
    }

private:
    WeiboApiClient& client_;
};

// The server is shared by all clients in the process; addresses built from now on use the new
// root.
void WeiboApiClient::setServer(std::string root) {
    if (!root.empty() && root.back() != '/') root += '/';
    configuredServer() = std::move(root);
}

const std::string& WeiboApiClient::server() {
    return configuredServer();
}

std::string WeiboApiClient::apiBase() {
    return server() + "2/";
}

WeiboApiClient::WeiboApiClient(std::string appKey, std::string appSecret)
    : appKey_(std::move(appKey)), appSecret_(std::move(appSecret)) {}

WeiboApiClient::~WeiboApiClient() {
    // Takes the delegate off the web view first, since the login page holds a reference to this
    // client. Answers still under way find alive_ gone and do nothing.
    closeLoginPage();
}

// A missing entry, text that is no JSON, a missing field and an empty token or user id all count
// as no login. An expired login is still returned: judging the expiry is left to
// isAuthorizeExpired().
std::optional<WeiboApiClient::Login> WeiboApiClient::storedLogin() const {
    const auto data = Keychain::shared().query(kKeychainService, appKey_);
    const auto json = data ? Json::parse(textOf(*data)) : std::nullopt;
    if (!json) return std::nullopt;
    const std::string* token = (*json)["access_token"].asString();
    const std::string* uid = (*json)["uid"].asString();
    const auto expires = (*json)["expires_at"].asDouble();
    if (!token || !uid || !expires || token->empty() || uid->empty()) return std::nullopt;
    return Login{*token, *uid, Date{*expires}};
}

void WeiboApiClient::store(const Login& login) const {
    const std::string json = Json::object({{"access_token", login.accessToken},
                                           {"uid", login.userID},
                                           {"expires_at", login.expires.secondsSince1970}})
                                 .dump();
    // The old entry goes first, so the new login replaces it under the same key.
    forgetLogin();
    Keychain::shared().add(kKeychainService, appKey_, Bytes(json.begin(), json.end()));
}

void WeiboApiClient::forgetLogin() const {
    Keychain::shared().remove(kKeychainService, appKey_);
}

bool WeiboApiClient::isLoggedIn() const {
    return storedLogin().has_value();
}

bool WeiboApiClient::isAuthorizeExpired() const {
    const auto login = storedLogin();
    // False when there is no login at all, so callers ask isLoggedIn() too. The moment of expiry
    // already counts as expired, which answered() relies on when it stores the present as the
    // expiry.
    return login && RunLoop::main().currentDate() >= login->expires;
}

std::optional<std::string> WeiboApiClient::userID() const {
    const auto login = storedLogin();
    return login ? std::optional(login->userID) : std::nullopt;
}

std::optional<std::string> WeiboApiClient::accessToken() const {
    const auto login = storedLogin();
    return login ? std::optional(login->accessToken) : std::nullopt;
}

std::optional<Date> WeiboApiClient::expirationDate() const {
    const auto login = storedLogin();
    return login ? std::optional(login->expires) : std::nullopt;
}

void WeiboApiClient::logIn(View* view) {
    if (isLoggedIn() && !isAuthorizeExpired()) {
        if (delegate_) delegate_->engineAlreadyLoggedIn(*this);
        return;
    }
    if (!view) return;
    // A login page still open from an earlier call goes first, so there is one at a time.
    closeLoginPage();
    loginPage_ = std::make_unique<LoginPage>(*this);
    loginView_ = std::make_shared<WebView>(view->bounds());
    loginView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // The web view gets a bare pointer, so closeLoginPage() must clear it before loginPage_ goes.
    loginView_->setDelegate(loginPage_.get());
    view->addSubview(loginView_);
    // Asks for a code, not a token: the code comes back in the redirect address, and
    // exchangeCode() turns it into a token.
    loginView_->loadURL(server() + "oauth2/authorize?" +
                        queryOf({{"client_id", appKey_},
                                 {"redirect_uri", redirectURI_},
                                 {"display", "mobile"},
                                 {"response_type", "code"}}));
}

// The server's pages are never the return, even when the redirect address is as loose as "http://".
bool WeiboApiClient::loginReturned(const std::string& url) {
    if (!url.starts_with(redirectURI_) || url.starts_with(server())) return false;
    const auto query = SharingApps::queryOf(url);
    const auto code = query.find("code");
    // An address that matches but has neither a code nor an error is an ordinary page, and the web
    // view goes on to load it.
    if (code == query.end() && !query.contains("error")) return false;
    closeLoginPage();
    // An empty code is a failure like a missing one; the delegate gets the server's error if there
    // is one, else "no code".
    if (code != query.end() && !code->second.empty()) {
        exchangeCode(code->second);
    } else if (delegate_) {
        const auto error = query.find("error");
        delegate_->engineDidFailToLogIn(*this, error == query.end() ? "no code" : error->second);
    }
    return true;
}

void WeiboApiClient::exchangeCode(const std::string& code) {
    const FormFields fields{{"client_id", appKey_},
                            {"client_secret", appSecret_},
                            {"grant_type", "authorization_code"},
                            {"code", code},
                            {"redirect_uri", redirectURI_}};
    // The callback holds only a weak pointer to alive_, so it can tell that the client is gone
    // before it touches any member.
    httpPostForm(server() + "oauth2/access_token", fields, {},
                 [this, alive = std::weak_ptr(alive_)](HttpResponse response) {
                     if (!alive.lock()) return;
                     const auto json = Json::parse(response.body);
                     const auto token = json ? textOrNumber((*json)["access_token"]) : std::nullopt;
                     const auto uid = json ? textOrNumber((*json)["uid"]) : std::nullopt;
                     // A missing lifetime becomes 0, which the check below refuses along with
                     // negative values and NaN.
                     const double lifetime = json ? (*json)["expires_in"].asDouble().value_or(0) : 0;
                     if (!response.isSuccessStatus() || !token || !uid || !(lifetime > 0)) {
                         if (delegate_)
                             delegate_->engineDidFailToLogIn(
                                 *this, response.transportError.value_or("the server refused the login"));
                         return;
                     }
                     // Turns the lifetime into a moment: 3600 means an hour from now by the run
                     // loop's clock. Stored before the delegate is told, so isLoggedIn() already
                     // holds inside engineDidLogIn().
                     store({*token, *uid, RunLoop::main().currentDate().addingSeconds(lifetime)});
                     if (delegate_) delegate_->engineDidLogIn(*this);
                 });
}

void WeiboApiClient::closeLoginPage() {
    // Moving loginView_ out below leaves it null, so a second call does nothing.
    if (!loginView_) return;
    loginView_->setDelegate(nullptr);
    loginView_->removeFromSuperview();
    // The page may be telling us this from inside the web view: let both go once it has returned.
    RunLoop::main().post(
        [view = std::move(loginView_), page = std::shared_ptr<LoginPage>(std::move(loginPage_))] {});
}

void WeiboApiClient::logOut() {
    forgetLogin();
    if (delegate_) delegate_->engineDidLogOut(*this);
}

// Tells the delegate why a call cannot go out. The missing login is checked first, because
// isAuthorizeExpired() is false without one.
bool WeiboApiClient::mayCall() {
    if (!isLoggedIn()) {
        if (delegate_) delegate_->engineNotAuthorized(*this);
        return false;
    }
    if (isAuthorizeExpired()) {
        if (delegate_) delegate_->engineAuthorizeExpired(*this);
        return false;
    }
    return true;
}

void WeiboApiClient::loadRequestWithMethodName(const std::string& methodName, const std::string& httpMethod,
                                               const std::map<std::string, std::string>& params) {
    // A call stopped here is told only as a login problem; engineRequestDidFail() does not follow.
    if (!mayCall()) return;
    // Only the exact text "POST" makes a POST; anything else, "post" included, goes out as a GET.
    WeiboApiRequest request{apiBase() + methodName, httpMethod == "POST" ? "POST" : "GET", params};
    auto sent = params;
    // The token goes into the copy, so the parameters the delegate gets back do not hold it.
    // Reading it without a check relies on mayCall() having found a login.
    sent["access_token"] = *accessToken();
    if (request.httpMethod == "POST") {
        send(std::move(request), queryOf(sent), "application/x-www-form-urlencoded");
    } else {
        request.url += "?" + queryOf(sent);
        send(std::move(request), std::nullopt, {});
    }
}

void WeiboApiClient::sendWeiBoWithText(const std::string& text, const std::shared_ptr<Image>& image) {
    if (!image) return loadRequestWithMethodName("statuses/update.json", "POST", {{"status", text}});
    if (!mayCall()) return;
    const auto jpeg = image->jpegData(kPictureQuality);
    WeiboApiRequest request{apiBase() + "statuses/upload.json", "POST", {{"status", text}}};
    // The boundary comes from the content: for a JPEG of 5000 bytes it is the first 24 hex digits
    // of the hash of the text followed by "5000". The same text and size give the same boundary.
    const std::string boundary =
        "----weibo" + sha1Hex(text + std::to_string(jpeg ? jpeg->size() : 0)).substr(0, 24);
    std::string body =
        multipartBody(boundary, {{"status", text}, {"access_token", *accessToken()}}, jpeg.value_or(Bytes{}));
    send(std::move(request), std::move(body), "multipart/form-data; boundary=" + boundary);
}

void WeiboApiClient::send(WeiboApiRequest request, std::optional<std::string> body, std::string contentType) {
    HttpRequest http;
    // The presence of a body picks the method, so even an empty body is a POST.
    http.method = body ? HttpMethod::Post : HttpMethod::Get;
    http.url = request.url;
    if (!contentType.empty()) http.headers.emplace_back("Content-Type", contentType);
    http.body = std::move(body);
    // The answer names the address without its query, as the screens compare it with base + method.
    request.url = request.url.substr(0, request.url.find('?'));
    HttpTransport::shared().send(
        std::move(http), [this, alive = std::weak_ptr(alive_), request](HttpResponse response) {
            if (alive.lock()) answered(request, response.status, response.transportError, response.body);
        });
}

void WeiboApiClient::answered(const WeiboApiRequest& request, long status,
                              const std::optional<std::string>& transportError, const std::string& body) {
    if (!delegate_) return;
    if (transportError) return delegate_->engineRequestDidFail(*this, request, *transportError);
    const auto json = Json::parse(body);
    if (!json) return delegate_->engineRequestDidFail(*this, request, "the answer is no JSON");
    const auto code = json->isObject() ? (*json)["error_code"].asInteger() : std::nullopt;
    // A success needs both a 2xx status and no error code, so an error sent with status 200 still
    // fails. An answer that is not an object, such as a list, has no code.
    if (status >= 200 && status <= 299 && !code)
        return delegate_->engineRequestDidSucceed(*this, request, *json);
    if (code && isExpiredLoginCode(*code)) {
        // Keeps the token and user id but ends the login now, so mayCall() stops later calls until
        // a new login is stored.
        if (auto login = storedLogin())
            store({login->accessToken, login->userID, RunLoop::main().currentDate()});
        delegate_->engineAuthorizeExpired(*this);
    } else if (code && isRefusedLoginCode(*code)) {
        forgetLogin();
        delegate_->engineNotAuthorized(*this);
    }
    const std::string* error = json->isObject() ? (*json)["error"].asString() : nullptr;
    // Follows the login message too, so a refused login gives the delegate two calls. Without an
    // error text, a status of 500 is told as "HTTP 500".
    delegate_->engineRequestDidFail(*this, request, error ? *error : "HTTP " + std::to_string(status));
}

}  // namespace platform
