/*
 * Drives a login-based web API client against a sample server that the fixture starts before the
 * client exists. A test usually logs in by tapping a button on the login page shown in a headless
 * window, then makes calls and inspects what came back. The client reports through a delegate that
 * appends a short text for each message to a log. Tests wait for that log to grow and then compare
 * it whole, so a message too many fails as well as one missing. Because the waits count entries,
 * the log has to be emptied between exchanges.
 */
#include "platform/services/weibo/WeiboApiClient.h"

#include "platform/core/BundleInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/view/Window.h"
#include "tests/platform/services/WebPagePoints.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/QuietNetwork.h"
#include "tools/sample-server/SampleServer.h"
#include "tools/sample-server/WeiboHandlers.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr const char* kAppKey = "2045436852";
constexpr const char* kAppSecret = "5c22f44d28a9bd2a6d1fa52d6c9822b7";
// The user ID expected once the login page has been allowed; the timeline calls send it as "uid".
constexpr const char* kAccount = "2803301701";

using Strings = std::vector<std::string>;

// Every message of the client in order; the last answer and its address.
class EngineLog : public WeiboApiClientDelegate {
public:
    void engineAlreadyLoggedIn(WeiboApiClient&) override { events.push_back("already logged in"); }
    void engineDidLogIn(WeiboApiClient&) override { events.push_back("logged in"); }
    void engineDidFailToLogIn(WeiboApiClient&, const std::string& error) override {
        events.push_back("login failed " + error);
    }
    void engineDidLogOut(WeiboApiClient&) override { events.push_back("logged out"); }
    void engineNotAuthorized(WeiboApiClient&) override { events.push_back("not authorised"); }
    void engineAuthorizeExpired(WeiboApiClient&) override { events.push_back("expired"); }
    // The thread is looked up here because it can only be known while the callback runs, not
    // afterwards in the test.
    void engineRequestDidSucceed(WeiboApiClient&, const WeiboApiRequest& request,
                                 const Json& answer) override {
        events.push_back("succeeded");
        url = request.url;
        result = answer;
        onMainThread = RunLoop::main().isLoopThread();
    }
    // Leaves result as it was, so after a failure call() hands back the answer of an earlier
    // success, or an empty one. Tests of failures therefore compare events and not the answer.
    void engineRequestDidFail(WeiboApiClient&, const WeiboApiRequest& request, const std::string&) override {
        events.push_back("failed");
        url = request.url;
    }

    Strings events;
    std::string url;
    Json result;
    // Written by successes only; a failure leaves the value from before.
    bool onMainThread = false;
};

class WeiboApiClientTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        sampleserver::registerWeiboHandlers(server);
        ASSERT_TRUE(server.start());
        // Set on the class and not on one client, so the clients that a test creates itself talk
        // to the sample server too.
        WeiboApiClient::setServer(server.baseUrl());
        window = std::make_shared<Window>(Rect::make(0, 0, 320, 568));
        // Fills the window below y 64: 64 + 504 = 568, the window's bottom edge.
        container = std::make_shared<View>(Rect::make(0, 64, 320, 504));
        window->addSubview(container);
        host = std::make_unique<HeadlessHost>(window);
        client = std::make_unique<WeiboApiClient>(kAppKey, kAppSecret);
        client->setDelegate(&log);
    }
    // Takes things down in the reverse of their set-up: the client goes while the host and the
    // server are still there.
    void TearDown() override {
        client.reset();
        host.reset();
        server.stop();
        AppTest::TearDown();
    }

    // Waits for at least this many entries since the last clear. It gives false if they do not
    // come, so callers have to check the result.
    [[nodiscard]] bool eventArrives(size_t count) {
        return waitForMain([&] { return log.events.size() >= count; });
    }

    // Opens the login page in the container and taps one of its buttons ("allow" or "deny").
    void tapOnLoginPage(const std::string& button) {
        client->logIn(container.get());
        WebView* page = client->loginWebView();
        ASSERT_TRUE(page);
        // Both conditions are needed: a load may be over without leaving a page, and then there is
        // no button to tap.
        ASSERT_TRUE(waitForMain([&] { return !page->isLoading() && page->hasPage(); }));
        // The button's place is only right to ask for once the views above it are laid out.
        window->layoutIfNeeded();
        const auto point = testsupport::pointOfElement(*page, "A", button);
        ASSERT_TRUE(point);
        // A null target view converts to window coordinates. The window starts at (0, 0), so these
        // are also the points at which the host taps.
        host->tap(page->convertPointToView(*point, nullptr));
    }

    // Leaves the log empty, so that the next wait for one event is not met by the entry of the
    // login itself.
    void logInThroughThePage() {
        tapOnLoginPage("allow");
        ASSERT_TRUE(eventArrives(1));
        ASSERT_EQ(log.events, (Strings{"logged in"}));
        log.events.clear();
    }

    // Runs one call to its answer; the statuses of a timeline answer.
    Json call(const std::string& method, const std::map<std::string, std::string>& params) {
        // Cleared before the request goes out, so only a message of this call can end the wait.
        log.events.clear();
        client->loadRequestWithMethodName(method, "GET", params);
        // Waits for the first message only. Tests that expect two, such as "expired" and then
        // "failed", rely on both being there when the wait ends.
        EXPECT_TRUE(eventArrives(1)) << method;
        return log.result;
    }

    sampleserver::SampleServer server;
    std::shared_ptr<Window> window;
    std::shared_ptr<View> container;
    std::unique_ptr<HeadlessHost> host;
    // Declared before the client, which is given its address: members are destroyed in reverse
    // order, so the log outlives the client.
    EngineLog log;
    std::unique_ptr<WeiboApiClient> client;
};

}  // namespace

TEST_F(WeiboApiClientTest, LogsInThroughItsPageAndTheLoginOutlivesTheClient) {
    EXPECT_FALSE(client->isLoggedIn());
    logInThroughThePage();
    EXPECT_TRUE(client->isLoggedIn());
    EXPECT_FALSE(client->isAuthorizeExpired());
    EXPECT_EQ(client->userID(), kAccount);
    EXPECT_EQ(client->loginWebView(), nullptr);
    // The page's view may leave the container in a later turn of the loop, so pending work runs
    // before the container is checked.
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(container->subviews().empty());

    // The app starts again: a new client of the same key has the login; another key's has none.
    client.reset();
    WeiboApiClient restarted(kAppKey, kAppSecret);
    restarted.setDelegate(&log);
    EXPECT_TRUE(restarted.isLoggedIn());
    EXPECT_EQ(restarted.userID(), kAccount);
    EXPECT_FALSE(WeiboApiClient("1111111111", kAppSecret).isLoggedIn());
    // With a login at hand no page has to be tapped; the message alone is the answer.
    restarted.logIn(container.get());
    EXPECT_EQ(log.events, (Strings{"already logged in"}));

    restarted.logOut();
    EXPECT_FALSE(restarted.isLoggedIn());
    EXPECT_EQ(log.events.back(), "logged out");
}

TEST_F(WeiboApiClientTest, TheLoginPageNamesTheAppByItsDisplayName) {
    std::optional<std::string> page;
    // An empty page could mean "no answer yet" as well as "the fetch failed", so a flag of its own
    // marks the answer.
    bool answered = false;
    httpGetText(server.baseUrl() + "/oauth2/authorize?client_id=" + kAppKey,
                [&](std::optional<std::string> text) {
                    page = std::move(text);
                    answered = true;
                });
    ASSERT_TRUE(waitForMain([&] { return answered; }));
    ASSERT_TRUE(page);
    const auto name = BundleInfo::main().displayName;
    ASSERT_TRUE(name);
    // The name has to open the paragraph; finding it elsewhere on the page would not do.
    EXPECT_NE(page->find("<p>" + *name + "将获得以下权限"), std::string::npos) << *page;
}

TEST_F(WeiboApiClientTest, ACancelledLoginIsToldAsAFailureAndKeepsNothing) {
    tapOnLoginPage("deny");
    ASSERT_TRUE(eventArrives(1));
    // The delegate gets the OAuth error code for a refusal by the user, unchanged.
    EXPECT_EQ(log.events, (Strings{"login failed access_denied"}));
    EXPECT_FALSE(client->isLoggedIn());
}

TEST_F(WeiboApiClientTest, ReadsTheTimelinePageByPageOnTheMainThread) {
    logInThroughThePage();
    const Json first = call("statuses/user_timeline.json", {{"uid", kAccount}, {"count", "20"}});
    EXPECT_EQ(log.events, (Strings{"succeeded"}));
    EXPECT_TRUE(log.onMainThread);
    EXPECT_EQ(log.url, WeiboApiClient::apiBase() + "statuses/user_timeline.json");
    ASSERT_EQ(first["statuses"].size(), 20u);
    // Index 19 is the last of the 20 posts, and so the point from which the next page goes on.
    const auto lastID = first["statuses"][19]["id"].asInteger();
    ASSERT_TRUE(lastID);

    // One more than the 10 new posts wanted: index 0 repeats lastID, and index 10 has to be older.
    const Json next = call("statuses/user_timeline.json",
                           {{"uid", kAccount}, {"count", "11"}, {"max_id", std::to_string(*lastID)}});
    ASSERT_EQ(next["statuses"].size(), 11u);
    EXPECT_EQ(next["statuses"][0]["id"].asInteger(), lastID);  // max_id counts itself: the screen drops it
    EXPECT_LT(next["statuses"][10]["id"].asInteger(), lastID);

    const Json shown = call("statuses/show.json", {{"id", std::to_string(*lastID)}});
    EXPECT_EQ(shown["id"].asInteger(), lastID);
    EXPECT_EQ(log.url, WeiboApiClient::apiBase() + "statuses/show.json");
    const Json users =
        call("search/suggestions/at_users.json", {{"q", "敦梅"}, {"type", "0"}, {"range", "2"}});
    EXPECT_GE(users.size(), 3u);
    const Json user = call("users/show.json", {{"screen_name", "敦梅交警"}, {"source", kAppKey}});
    EXPECT_EQ(*user["screen_name"].asString(), "敦梅交警");
}

TEST_F(WeiboApiClientTest, PostsATextAloneOrWithAPicture) {
    logInThroughThePage();
    const auto picture = Image::blank(64, 48);
    // The post with a picture goes last, so it is the newest when the timeline is read after the
    // loop.
    for (const bool withPicture : {false, true}) {
        log.events.clear();
        const std::string text = withPicture ? "雨天路滑，注意安全 #图#" : "雨天路滑，注意安全";
        // The picture decides the address: null posts to update.json, an image to upload.json.
        client->sendWeiBoWithText(text, withPicture ? picture : nullptr);
        ASSERT_TRUE(eventArrives(1));
        EXPECT_EQ(log.events, (Strings{"succeeded"}));
        const auto sent = server.lastRequest();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->path, withPicture ? "/2/statuses/upload.json" : "/2/statuses/update.json");
        EXPECT_EQ(sent->field("status"), text);
        EXPECT_EQ(sent->field("pic").has_value(), withPicture);
        // The field carries the encoded image as raw bytes; that it decodes shows the file
        // survived the upload.
        if (withPicture) {
            const std::string pic = sent->field("pic").value_or("");
            EXPECT_TRUE(Image::decode(Bytes(pic.begin(), pic.end())));
        }
        EXPECT_EQ(log.result.contains("bmiddle_pic"), withPicture);
    }
    const Json timeline = call("statuses/user_timeline.json", {{"uid", kAccount}, {"count", "2"}});
    EXPECT_EQ(*timeline["statuses"][0]["text"].asString(), "雨天路滑，注意安全 #图#");
}

TEST_F(WeiboApiClientTest, AnExpiredOrRefusedLoginIsToldAsSuchNeverAsSuccess) {
    call("statuses/user_timeline.json", {});
    EXPECT_EQ(log.events, (Strings{"not authorised"}));  // no login: nothing is sent
    // A request sent late would slip past the next check, so the network has to fall quiet first.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(server.requests().empty());

    // A leftover "not authorised" would end the login's wait at once and then spoil its
    // comparison.
    log.events.clear();
    logInThroughThePage();
    // The server says the token expired: the client takes it as expired from now on.
    server.handle("/2/statuses/show.json", [](const sampleserver::Request& request) {
        sampleserver::Answer answer = sampleserver::Answer::withEnvelope(
            Json::object({{"error", "expired_token"}, {"error_code", 21327}, {"request", request.path}}));
        answer.status = 403;
        return answer;
    });
    call("statuses/show.json", {{"id", "1"}});
    // The refusal gives two messages in this order: first the state of the login, then the failure
    // of the request itself.
    EXPECT_EQ(log.events, (Strings{"expired", "failed"}));
    EXPECT_TRUE(client->isAuthorizeExpired());
    call("statuses/show.json", {{"id", "1"}});
    // The login already counts as expired, so this call ends with that message and no request
    // failure follows.
    EXPECT_EQ(log.events, (Strings{"expired"}));

    // A fresh login, then the server forgets every token: refused, and the login is gone.
    client->logOut();
    log.events.clear();
    logInThroughThePage();
    sampleserver::registerWeiboHandlers(server);
    call("statuses/user_timeline.json", {{"uid", kAccount}});
    EXPECT_EQ(log.events, (Strings{"not authorised", "failed"}));
    EXPECT_FALSE(client->isLoggedIn());
}

TEST_F(WeiboApiClientTest, ALoginRunsOutOnTheClock) {
    logInThroughThePage();
    ASSERT_TRUE(client->expirationDate());
    // Moves the clock by the time left plus one second: with 100 seconds to go it advances 101,
    // just past the end.
    RunLoop::main().advance(client->expirationDate()->timeIntervalSince(RunLoop::main().currentDate()) + 1);
    EXPECT_TRUE(client->isAuthorizeExpired());
    call("statuses/user_timeline.json", {{"uid", kAccount}});
    EXPECT_EQ(log.events, (Strings{"expired"}));
}

TEST_F(WeiboApiClientTest, BrokenAnswersFailTheCall) {
    logInThroughThePage();
    for (const auto fault : {sampleserver::Fault::NotJson, sampleserver::Fault::ServerError}) {
        server.setFault("/2/statuses/user_timeline.json", fault);
        call("statuses/user_timeline.json", {{"uid", kAccount}});
        // A broken answer says nothing about the login, so neither "expired" nor "not authorised"
        // may come with it.
        EXPECT_EQ(log.events, (Strings{"failed"}));
    }
}
