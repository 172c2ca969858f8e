/*
 * Plays sharing and login through WeChat, Weibo and QQ without the real apps. A client sends a
 * request, a host line or SharingApps gives the other app's answer, and that answer returns as a
 * URL to the application's delegate. The delegate offers the URL to one client after another, and
 * the one that claims it calls back with a response, which is written down as a short text. The
 * URL needs a running application to arrive at, so requests that expect an answer are made inside
 * whileRunning.
 */
#include "platform/core/RunLoop.h"
#include "platform/services/ServiceHostCommands.h"
#include "platform/services/share/QQLogin.h"
#include "platform/services/share/QQShareClient.h"
#include "platform/services/share/SharingApps.h"
#include "platform/services/share/WeChatClient.h"
#include "platform/services/share/WeiboShareClient.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/application/HostScript.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/view/Window.h"
#include "tests/platform/services/HostLine.h"
#include "tests/support/AppTestFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

// Stands where the app's share wrappers stand: hands every returning URL to the clients in the app's order
// and writes down what each answer meant.
class ReturningDelegate : public AppDelegate,
                          public WeChatApiDelegate,
                          public WeiboShareDelegate,
                          public QQShareDelegate,
                          public QQLoginDelegate {
public:
    // A client returns true for a URL it claims, which ends the chain. QQ share and QQ login URLs
    // use the same tencent scheme, so telling them apart is left to the clients.
    bool applicationHandleOpenURL(Application&, const std::string& url) override {
        if (WeChatClient::shared().handleOpenURL(url, this)) return true;
        if (WeiboShareClient::shared().handleOpenURL(url, this)) return true;
        if (QQShareClient::shared().handleOpenURL(url, this)) return true;
        return QQLogin::handleOpenURL(url);
    }
    // Responses of other kinds leave no entry, so a test that expects a result would find the list
    // empty.
    void onResp(const WeChatResponse& response) override {
        if (response.kind == WeChatResponseKind::SendMessage)
            results.push_back(response.errCode == 0 ? "shared" : "failed");
    }
    // A login is written with its user and whether a token came; a dash stands for a missing
    // value. Other kinds are judged by the status code, where 0 means shared.
    void didReceiveWeiboResponse(const WeiboResponse& response) override {
        if (response.kind == WeiboRequestKind::Authorize) {
            results.push_back("login " + response.userID.value_or("-") + " " +
                              (response.accessToken ? "token" : "-"));
        } else {
            results.push_back(response.statusCode == 0 ? "shared" : "failed");
        }
    }
    // QQ gives its result as text, so it is compared with the string 0 and not with a number.
    void onResp(const QQShareResponse& response) override {
        results.push_back(response.result == "0" ? "shared" : "failed");
    }
    void tencentDidLogin() override { results.push_back("qq login"); }
    void tencentDidNotLogin(bool cancelled) override {
        results.push_back(cancelled ? "qq cancelled" : "qq failed");
    }
    // Success needs both a zero retCode and a nickname; a reply with code 0 but no nickname still
    // counts as no info.
    void getUserInfoResponse(const QQApiResponse& response) override {
        const std::string* nickname = response.jsonResponse["nickname"].asString();
        results.push_back(response.retCode == 0 && nickname ? "nickname " + *nickname : "no info");
    }

    Strings results;
};

class ShareClientsTest : public testsupport::AppTest {
protected:
    // The resets come before registerApp, so the ids set here are the ones in force. Both come
    // back as URL schemes in the tests below, Weibo's with wb in front.
    void SetUp() override {
        AppTest::SetUp();
        Application::shared().reset();
        SharingApps::shared().reset();
        WeChatClient::shared().reset();
        WeiboShareClient::shared().reset();
        QQShareClient::shared().reset();
        addServiceHostCommands();
        WeChatClient::shared().registerApp("wxd930ea5d5a258f4f");
        WeiboShareClient::shared().registerApp("2045436852");
    }
    void TearDown() override {
        Application::shared().reset();
        SharingApps::shared().reset();
        AppTest::TearDown();
    }

    // Not part of SetUp, because the test without apps relies on the state after a reset, in which
    // nothing is installed.
    void installAll() {
        WeChatClient::shared().setWXAppInstalled(true);
        WeiboShareClient::shared().setWeiboAppInstalled(true);
        QQShareClient::shared().setQQInstalled(true);
    }

    // Runs the app around the script, so returning URLs have an application to come to.
    void whileRunning(const std::function<void()>& script) {
        // The script runs within this call, so it may use the caller's locals by reference, and
        // its results can be checked as soon as run returns.
        Application::run(delegate, {[&] { script(); }, nullptr});
    }

    std::shared_ptr<ReturningDelegate> delegate = std::make_shared<ReturningDelegate>();
    std::shared_ptr<Image> picture = Image::blank(40, 30);
};

}  // namespace

TEST_F(ShareClientsTest, EachShareAnsweredOkOrFailReachesItsResult) {
    // Each entry is a function that builds its request anew, because it is sent twice, once for
    // each answer. All of them return whether sending worked; QQ's status code is compared with
    // kSent to fit.
    const std::vector<std::pair<const char*, std::function<bool()>>> shares = {
        {"WeChat picture to a chat",
         [&] {
             return WeChatClient::shared().sendReq(
                 {false, "", picture, *picture->pngData(), WeChatSceneSession});
         }},
        {"WeChat text to the timeline",
         [&] {
             return WeChatClient::shared().sendReq({true, "路况", nullptr, {}, WeChatSceneTimeline});
         }},
        {"Weibo text with a picture",
         [&] {
             return WeiboShareClient::shared().sendRequest(
                 {WeiboRequestKind::SendMessage, "路况", picture->jpegData(0.5), {}, "", ""});
         }},
        {"QQ picture",
         [&] {
             return QQShareClient::shared().sendReq({std::nullopt, *picture->pngData(), *picture->pngData(),
                                                     "", ""}) == QQShareClient::kSent;
         }},
    };
    installAll();
    // The QQ share client gets no registerApp here; this object is where the QQ app id is given.
    QQLogin login("100424468", delegate.get());
    whileRunning([&] {
        for (const auto& [name, share] : shares) {
            for (const char* answer : {"ok", "fail"}) {
                // Cleared before each send, so the list must hold exactly one entry, the answer to
                // this share.
                delegate->results.clear();
                // A failed ASSERT leaves the script lambda, not the whole test; the checks after
                // whileRunning still run.
                ASSERT_TRUE(share()) << name;
                EXPECT_FALSE(testsupport::hostLine(std::string("share-answer ") + answer)) << name;
                // The std::string makes this a comparison of texts; two const char pointers would
                // be compared by address.
                EXPECT_EQ(delegate->results, (Strings{answer == std::string("ok") ? "shared" : "failed"}))
                    << name << " " << answer;
            }
        }
    });
    // Two WeChat shares with two answers each make 4 requests. Numbers 0 and 1 are the picture, 2
    // and 3 the text, so index 2 is the first one for the timeline.
    EXPECT_EQ(WeChatClient::shared().sentRequests().size(), 4u);
    EXPECT_EQ(WeChatClient::shared().sentRequests().front().thumbImage, picture);
    EXPECT_EQ(WeChatClient::shared().sentRequests()[2].scene, WeChatSceneTimeline);
}

TEST_F(ShareClientsTest, WithoutTheAppsNothingIsSentAndNothingWaits) {
    QQLogin login("100424468", delegate.get());
    EXPECT_FALSE(WeChatClient::shared().isWXAppInstalled());
    EXPECT_FALSE(WeChatClient::shared().sendReq({true, "路况", nullptr, {}, WeChatSceneSession}));
    EXPECT_FALSE(WeiboShareClient::shared().sendRequest(
        {WeiboRequestKind::SendMessage, "路况", std::nullopt, {}, "", ""}));
    // QQ names the reason with a code where the other two clients return just false.
    EXPECT_EQ(QQShareClient::shared().sendReq({"路况", {}, {}, "", ""}), QQShareClient::kNotInstalled);
    EXPECT_FALSE(login.authorize({"get_user_info"}, false));
    // A refused request must not stay pending, or a later answer would be matched to a share that
    // was not sent.
    EXPECT_FALSE(SharingApps::shared().hasPendingAnswer());
    // Both lines must fail: ok is a proper answer, but there is no request it could belong to.
    for (const char* line : {"share-answer ok", "share-answer maybe"})
        EXPECT_TRUE(testsupport::hostLine(line)) << line;
}

TEST_F(ShareClientsTest, AWeiboLoginCarriesUserAndTokenOnlyWhenItWorked) {
    installAll();
    whileRunning([&] {
        for (const bool ok : {true, false}) {
            ASSERT_TRUE(WeiboShareClient::shared().sendRequest(
                {WeiboRequestKind::Authorize, "", std::nullopt, {}, "http://", "all"}));
            // Answers through SharingApps directly, without the host line used for the shares.
            ASSERT_TRUE(SharingApps::shared().answer(ok));
        }
    });
    // One entry for each request, in order: the approved login has user and token, the refused one
    // has neither.
    EXPECT_EQ(delegate->results, (Strings{"login 2803301701 token", "login - -"}));
}

TEST_F(ShareClientsTest, AQQLoginKeepsItsOpenIdAndFetchesTheNickname) {
    installAll();
    QQLogin login("100424468", delegate.get());
    whileRunning([&] {
        EXPECT_FALSE(login.getUserInfo());  // no login yet
        ASSERT_TRUE(login.authorize({"get_user_info", "add_share"}, false));
        // The refusal arrives as cancelled, not as failed, and the same object can ask again
        // afterwards.
        ASSERT_TRUE(SharingApps::shared().answer(false));
        ASSERT_TRUE(login.authorize({"get_user_info", "add_share"}, false));
        ASSERT_TRUE(SharingApps::shared().answer(true));
        // True means the fetch was started, not that it worked: the second one returns true as
        // well and ends in no info. The run loop is drained after each, so that its reply is in
        // before the nickname is changed.
        ASSERT_TRUE(login.getUserInfo());
        RunLoop::main().runUntilIdle();
        QQLogin::setUserNickname(std::nullopt);
        ASSERT_TRUE(login.getUserInfo());
        RunLoop::main().runUntilIdle();
        // The nickname is set through a static call and is not tied to this login object, so the
        // text that the first fetch returned is put back.
        QQLogin::setUserNickname("敦梅车友");
    });
    EXPECT_EQ(delegate->results, (Strings{"qq cancelled", "qq login", "nickname 敦梅车友", "no info"}));
    // The fetch without a nickname leaves the login itself in place.
    EXPECT_TRUE(login.openId());
    EXPECT_TRUE(login.accessToken());
    EXPECT_TRUE(login.expirationDate());
}

TEST_F(ShareClientsTest, ReturningUrlsAreClaimedOnlyByTheirOwnClient) {
    struct Case {
        const char* url;
        const char* claimedBy;
    };
    // The second case has the same path as the first but another scheme, so nobody may claim it.
    // The two tencent cases share their scheme and differ in what follows it.
    const Case cases[] = {
        {"wxd930ea5d5a258f4f://platformId=wechat?type=send&errCode=0", "wechat"},
        {"wxother://platformId=wechat?type=send&errCode=0", "none"},
        {"wb2045436852://response?kind=send&statusCode=0", "weibo"},
        {"tencent100424468://response_from_qq?result=0", "qq share"},
        {"tencent100424468://qzapp/login?error=cancelled", "qq login"},
        {"http://example.com/", "none"},
    };
    // QQLogin::handleOpenURL is static and takes no object, so the login is created before the
    // URLs are tried.
    QQLogin login("100424468", delegate.get());
    for (const Case& c : cases) {
        std::string claimed = "none";
        // The clients are asked in the delegate's order, here without a running application, and
        // the first to return true is written down.
        if (WeChatClient::shared().handleOpenURL(c.url, delegate.get()))
            claimed = "wechat";
        else if (WeiboShareClient::shared().handleOpenURL(c.url, delegate.get()))
            claimed = "weibo";
        else if (QQShareClient::shared().handleOpenURL(c.url, delegate.get()))
            claimed = "qq share";
        else if (QQLogin::handleOpenURL(c.url))
            claimed = "qq login";
        EXPECT_EQ(claimed, c.claimedBy) << c.url;
    }
}
