/*
 * Drives the WeChat, Weibo and QQ share and login wrappers through the app's own launch, with
 * headless UI and the sample city server behind them. Apart from the storage test, which runs
 * without the app, a test hands its checks to runApp, which launches the app and calls them once
 * the wrappers are registered. An outgoing share or login is read from its platform client's list
 * of sent requests, and the reply comes back through SharingApps::answer or a URL. The outcome is
 * then seen in pop-ups on the main window, in callbacks that write to a log, or in the wrappers'
 * getters. Clients and wrappers are process-wide, so the fixture resets them before and after a
 * test. Calling a wrapper's forgetForNewRun in mid-test stands for restarting the app: memory
 * goes, stored logins stay.
 */
#include "app/AppDelegate.h"
#include "model/AppKeys.h"
#include "model/EtyModal.h"
#include "model/GlobalObjEty.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/PercentEscape.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/share/QQLogin.h"
#include "platform/services/share/QQShareClient.h"
#include "platform/services/share/SharingApps.h"
#include "platform/services/share/WeChatClient.h"
#include "platform/services/share/WeiboShareClient.h"
#include "platform/services/weibo/WeiboApiClient.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/view/StatusBar.h"
#include "platform/ui/view/Window.h"
#include "share/QQHelper.h"
#include "share/ShareRegistration.h"
#include "share/SinaShareHelper.h"
#include "share/StoredLoginValue.h"
#include "share/WeChatShareHelper.h"
#include "tests/support/TestFiles.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/CameraPictures.h"
#include "tools/sample-server/CityCameras.h"
#include "ui/QueryPopView.h"

#include <cstdint>
#include <filesystem>

using platform::AppHome;
using platform::Application;
using platform::HeadlessHost;
using platform::HttpMethod;
using platform::HttpRequest;
using platform::HttpTransport;
using platform::Image;
using platform::Json;
using platform::MainLoop;
using platform::QQLogin;
using platform::QQShareClient;
using platform::RunLoop;
using platform::SharingApps;
using platform::StatusBar;
using platform::WeChatClient;
using platform::WeiboApiClient;
using platform::WeiboRequestKind;
using platform::WeiboShareClient;
using platform::Window;
using Strings = std::vector<std::string>;
using sampleserver::Fault;

namespace {

constexpr const char* kSampleWeiboUser = "2803301701";  // the account the Weibo app is logged in with
// The display name expected from the open API's user lookup for kSampleWeiboUser.
constexpr const char* kSampleWeiboName = "敦梅交警";

// The app launched on the sample city (over a plain main window), with its share wrappers registered
// and the sharing apps not installed; what the wrappers tell the user is read off the main window.
class ShareWrappersTest : public testsupport::SampleCityTest {
protected:
    // The base fixture comes first and the shared state is cleared next, so the launch in runApp
    // finds no wrapper, client or modal state from an earlier test.
    void SetUp() override {
        SampleCityTest::SetUp();
        EtyModal::resetSharedModalForNewRun();
        forgetClientsAndWrappers();
        window = std::make_shared<Window>();
        GlobalObjEty::ShellBuilders shell;
        // The app gets the very window that host drives and takeMessages reads; with a window of
        // its own, its pop-ups would never be seen here. The builder captures this fixture, so it
        // must not outlive it.
        shell.window = [this] { return window; };
        GlobalObjEty::setShellBuilders(shell);
        host = std::make_unique<HeadlessHost>(window);
    }
    // Takes things down in dependency order: pending requests finish while the app and wrappers
    // still exist, then the app goes, then the builders and clients it used, and last the base
    // fixture.
    void TearDown() override {
        // The launch's own requests end here; a test before may have left its count behind.
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        Application::shared().reset();
        // Replaces the builder that captured this fixture, which is about to be destroyed.
        GlobalObjEty::setShellBuilders({});
        StatusBar::setHidden(true);
        forgetClientsAndWrappers();
        host.reset();
        SampleCityTest::TearDown();
    }

    // Clears memory, not stored logins: the login tests call the same forgetForNewRun functions
    // and still find the saved values afterwards.
    static void forgetClientsAndWrappers() {
        WeChatClient::shared().reset();
        WeiboShareClient::shared().reset();
        QQShareClient::shared().reset();
        SharingApps::shared().reset();
        // The nickname is static state of QQLogin, and the QQ login test sets it to none, so it is
        // put back for whichever test runs next.
        QQLogin::setUserNickname("敦梅车友");
        WeChatShareHelper::forgetForNewRun();
        SinaShareHelper::forgetForNewRun();
        QQHelper::forgetForNewRun();
    }

    // Runs the launched app (its window up); `whileRunning` is the main loop's turn.
    void runApp(const std::function<void()>& whileRunning) {
        // The map manager is replaced by a function that reports success for whatever string it
        // gets, so the launch goes on without starting a real one.
        LaunchServices services;
        services.startMapManager = [](const std::string&) { return true; };
        // The loop's function captures whileRunning by reference, so it has to be called before
        // run returns. A failed ASSERT_ in a test's function leaves that function alone; control
        // comes back here and TearDown still follows.
        Application::run(std::make_shared<AppDelegate>(std::move(services)),
                         MainLoop{[&] {
                                      // Moves the run loop on by the whole launch hold first, so
                                      // the checks start after the launch screen's time is over
                                      // rather than during it.
                                      RunLoop::main().advance(AppDelegate::kLaunchHoldSeconds);
                                      whileRunning();
                                  },
                                  {}});
    }

    // The messages the pop-ups on the main window show, oldest first; each is closed with its "返回".
    Strings takeMessages() {
        // Lets pending UI work finish, so a pop-up that was just asked for is already among the
        // subviews. Reading also consumes: the messages found are closed, and a second call
        // returns just what was shown in between.
        host->settle();
        Strings shown;
        // All texts are collected before the first tap, because closing a pop-up changes the list
        // being walked. Subviews of other types are skipped by the cast.
        for (const auto& child : window->subviews())
            if (auto* box = dynamic_cast<QueryPopView*>(child.get()))
                shown.push_back(box->lbContent().text());
        // Taps once for each message found. With two pop-ups, the first tap closes one and the
        // second round searches again for the other's button; settling in between keeps the search
        // from finding the button of a pop-up still on its way out.
        for (size_t closing = shown.size(); closing > 0; --closing) {
            const auto back = host->findText("返回");
            // Without a button there is nothing to close, so the loop stops and the texts read so
            // far are still returned.
            if (!back) break;
            host->tap(*back);
            host->settle();
        }
        return shown;
    }

    // The Weibo app comes back from a login with this user and token.
    static bool weiboLoginReturns(const std::string& uid, const std::string& token) {
        // Sends the answer in as a URL through the application, so it passes the app's own URL
        // handling before it reaches the wrapper. The result says whether the URL was claimed, not
        // whether the login was accepted: an empty uid and token also give true, while the failure
        // callback runs.
        return Application::shared().handOverURL(
            std::string("wb") + AppKeys::kWeiboAppKey + "://response?" +
            SharingApps::queryText(
                {{"kind", "authorize"}, {"statusCode", "0"}, {"uid", uid}, {"access_token", token}}));
    }

    // A token the open API issued to the sample account, through its own authorisation steps.
    static std::string tokenFromOpenApi() {
        // This address is never fetched. It is a place for the server to attach the code to, and
        // both steps below must name the same one, as the OAuth code flow demands.
        const std::string redirect = "https://example.org/back";
        HttpRequest allow;
        // The redirect address holds ':' and '/', so it is escaped before it becomes a value
        // inside another URL's query.
        allow.url = WeiboApiClient::server() + "oauth2/authorize/allow?client_id=" + AppKeys::kWeiboAppKey +
                    "&redirect_uri=" + platform::escapeUrlComponent(redirect);
        // The code is in the address of the redirect itself. Following it would send a request to
        // the example host and lose the answer that is needed here.
        allow.followRedirects = false;
        const auto code =
            SharingApps::queryOf(HttpTransport::shared().sendAndWait(allow).redirectUrl)["code"];
        // Second step: the code is exchanged for a token by a form POST, with the parameters in
        // the body rather than in the URL.
        HttpRequest exchange{.method = HttpMethod::Post,
                             .url = WeiboApiClient::server() + "oauth2/access_token",
                             .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                             .body = platform::formBody({{"client_id", AppKeys::kWeiboAppKey},
                                                         {"client_secret", "secret"},
                                                         {"grant_type", "authorization_code"},
                                                         {"code", code},
                                                         {"redirect_uri", redirect}})};
        const auto answer = Json::parse(HttpTransport::shared().sendAndWait(exchange).body);
        // The pointer refers to text inside answer, so the text is copied out on return. It is
        // null when the body is not JSON or access_token is not a string.
        const std::string* token = answer ? (*answer)["access_token"].asString() : nullptr;
        // EXPECT_ is used because ASSERT_ returns no value and cannot stand in a function that
        // returns a string; the caller then gets an empty token.
        EXPECT_NE(token, nullptr);
        return token ? *token : "";
    }

    // Which of the lookup's actions ran.
    static Strings& lookupLog() {
        // The log is static, so the lookup callbacks capture nothing and one that runs late still
        // has a live log to write to. It also keeps its entries from one test to the next until
        // noteLookups clears it.
        static Strings log;
        return log;
    }
    // Call this before the login or lookup under test: it empties the log as well as setting the
    // callbacks, so an entry made earlier would be lost.
    static void noteLookups() {
        lookupLog().clear();
        SinaShareHelper::confissoGetScreenNameCompleted([] { lookupLog().push_back("name"); });
        SinaShareHelper::confissoGetUserInfoFail([] { lookupLog().push_back("failed"); });
    }

    // Shared between the app, through the shell builder, and host.
    std::shared_ptr<Window> window;
    std::unique_ptr<HeadlessHost> host;
};

// One flat opaque colour, for shares where the content of the picture does not matter. The sides
// are widened to size_t before they are multiplied, so the pixel count is not worked out in int.
std::shared_ptr<Image> picture(int width, int height) {
    return Image::fromPixels(width, height,
                             std::vector<std::uint32_t>(size_t(width) * size_t(height), 0xFF3366CCu));
}

// A photo-sized picture of noise, the worst a PNG preview can meet.
std::shared_ptr<Image> noisePicture(int width, int height) {
    std::vector<std::uint32_t> pixels(size_t(width) * size_t(height));
    // A fixed seed gives the same noise on every run, so the PNG sizes do not vary. It must not be
    // zero: shifts and XORs of zero stay zero, and the picture would be flat black.
    std::uint32_t state = 2463534242u;
    for (auto& pixel : pixels) {
        // One xorshift step per pixel. From the seed the first state is 0x2B1F4D63; its low 24
        // bits with an opaque top byte make the first pixel 0xFF1F4D63.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        pixel = 0xFF000000u | (state & 0xFFFFFFu);
    }
    return Image::fromPixels(width, height, std::move(pixels));
}

// One way of sharing: its app's install switch, the wrapper's installed check, the share, and how many
// requests its client has sent.
struct SharePath {
    // Names the path in a failure's trace, since one test loops over them all.
    const char* name;
    std::function<void(bool)> install;
    std::function<bool()> installed;
    std::function<void()> share;
    // Counts for the whole client, not for this path, so paths of the same app see each other's
    // requests.
    std::function<size_t()> sent;
};

// The four WeChat rows share one counter, so a caller has to compare with the count taken before
// its share. Run in order with two sent shares each, the first row goes from 0 to 2 and the second
// starts at 2.
std::vector<SharePath> sharePaths() {
    const auto weChat = [] { return WeChatClient::shared().sentRequests().size(); };
    const auto weibo = [] { return WeiboShareClient::shared().sentRequests().size(); };
    const auto qq = [] { return QQShareClient::shared().sentRequests().size(); };
    const auto installWeChat = [](bool on) { WeChatClient::shared().setWXAppInstalled(on); };
    const auto installWeibo = [](bool on) { WeiboShareClient::shared().setWeiboAppInstalled(on); };
    const auto installQQ = [](bool on) { QQShareClient::shared().setQQInstalled(on); };
    return {
        {"WeChat chat picture", installWeChat, WeChatShareHelper::isWXAppInstalled,
         [] { WeChatShareHelper::sharedImageInSessionWithImage(picture(40, 30)); }, weChat},
        {"WeChat timeline picture", installWeChat, WeChatShareHelper::isWXAppInstalled,
         [] { WeChatShareHelper::sharedImageInTimeLineWithImage(picture(40, 30)); }, weChat},
        {"WeChat chat text", installWeChat, WeChatShareHelper::isWXAppInstalled,
         [] { WeChatShareHelper::sharedTextInSessionWithText("路况"); }, weChat},
        {"WeChat timeline text", installWeChat, WeChatShareHelper::isWXAppInstalled,
         [] { WeChatShareHelper::sharedTextInTimeLineWithText("路况"); }, weChat},
        {"Weibo text and picture", installWeibo, SinaShareHelper::isSinaWeiBoAppInstalled,
         [] { SinaShareHelper::sharedText("延安路", picture(40, 30)); }, weibo},
        {"QQ picture", installQQ, QQHelper::isQQInstalled, [] { QQHelper::sharedImage(picture(40, 30)); },
         qq},
        {"QQ text", installQQ, QQHelper::isQQInstalled, [] { QQHelper::sharedText("路况"); }, qq},
    };
}

}  // namespace

TEST_F(ShareWrappersTest, TheLaunchRegistersTheWrappersWithTheAppsIds) {
    // Debug mode is turned on beforehand so that finding it off below shows that the launch
    // switched it off, not that it was off by default.
    WeiboShareClient::shared().enableDebugMode(true);
    runApp([&] {
        EXPECT_EQ(WeChatClient::shared().appId(), AppKeys::kWeChatAppID);
        EXPECT_EQ(WeiboShareClient::shared().appKey(), AppKeys::kWeiboAppKey);
        EXPECT_EQ(SinaShareHelper::sharedEty().myAppId, AppKeys::kWeiboAppKey);
        EXPECT_FALSE(WeiboShareClient::shared().isDebugMode());
        // Stops here if the launch made no login object, since the next line dereferences it.
        ASSERT_NE(QQHelper::sharedEty().loginObject(), nullptr);
        EXPECT_EQ(QQHelper::sharedEty().loginObject()->appId(), AppKeys::kQQAppID);
    });
}

TEST_F(ShareWrappersTest, EachShareEndsInTheSuccessOrFailureMessage) {
    runApp([&] {
        for (const SharePath& path : sharePaths()) {
            SCOPED_TRACE(path.name);
            path.install(false);
            EXPECT_FALSE(path.installed());
            // Taken while the app is not installed, so it serves for both halves: the refused
            // share must leave it unchanged, and the two shares after installing must raise it by
            // exactly two.
            const size_t before = path.sent();
            path.share();
            // Without the app nothing is sent and nothing will come back: the user hears of it at once.
            EXPECT_EQ(path.sent(), before);
            EXPECT_FALSE(SharingApps::shared().hasPendingAnswer());
            EXPECT_EQ(takeMessages(), Strings{"分享失败"});

            path.install(true);
            EXPECT_TRUE(path.installed());
            // The installed app answers once with success and once with failure. A share on its
            // own says nothing to the user; the message appears when the answer arrives.
            for (const bool ok : {true, false}) {
                path.share();
                EXPECT_TRUE(takeMessages().empty());
                EXPECT_TRUE(SharingApps::shared().answer(ok));
                EXPECT_EQ(takeMessages(), Strings{ok ? "分享成功" : "分享失败"});
            }
            EXPECT_EQ(path.sent(), before + 2);
        }
    });
}

TEST_F(ShareWrappersTest, AWeChatPictureTravelsWithASmallPreviewAndItsWholePNG) {
    struct Case {
        const char* name;
        std::shared_ptr<Image> picture;
    };
    const auto& camera = sampleserver::cityCameras().cameras.front();
    // A real photo as the sample server draws it, beside the made-up pictures; it is decoded
    // below, and a failed decoding shows as a null picture in the loop.
    const auto snapshot = sampleserver::cameraSnapshot(camera, sampleserver::Shot::Newest, 600);
    const Case cases[] = {
        {"camera snapshot", Image::decode(snapshot)},
        {"photo of noise", noisePicture(1280, 960)},
        {"tall noise", noisePicture(90, 700)},
        // At its own size noise stays noise: 120 pixels of it take more than 32 KB of PNG.
        {"noise at preview size", noisePicture(120, 120)},
        {"small picture", picture(60, 40)},
    };
    runApp([&] {
        WeChatClient::shared().setWXAppInstalled(true);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_NE(c.picture, nullptr);
            WeChatShareHelper::sharedImageInTimeLineWithImage(c.picture);
            // Fetched again for each case, because the next share adds to the list and a reference
            // kept from before could dangle.
            const auto& request = WeChatClient::shared().sentRequests().back();
            EXPECT_FALSE(request.bText);
            EXPECT_EQ(request.scene, platform::WeChatSceneTimeline);
            const auto& thumb = request.thumbImage;
            ASSERT_NE(thumb, nullptr);
            // The limit is the smaller of the picture's longer side and the preview maximum, so a
            // small picture must not be enlarged: for 60 × 40 the preview's longer side may be 60
            // at most.
            const int longer = std::max(c.picture->width(), c.picture->height());
            EXPECT_LE(std::max(thumb->width(), thumb->height()),
                      std::min(longer, WeChatShareHelper::kThumbMaxSide));
            // The byte limit is separate from the side limit. Noise of 120 × 120 pixels carries
            // three random bytes a pixel, 43,200 bytes that deflate can hardly reduce, so limiting
            // the sides alone would not be enough.
            EXPECT_LT(thumb->pngData()->size(), WeChatShareHelper::kThumbMaxBytes);
            // The preview keeps the picture's proportions.
            EXPECT_NEAR(double(thumb->width()) / thumb->height(),
                        double(c.picture->width()) / c.picture->height(), 0.1);
            // The full picture must come back pixel for pixel, which PNG allows because it is
            // lossless; any scaling or lossy step on the way would show here.
            const auto whole = Image::decode(request.imageData);
            ASSERT_NE(whole, nullptr);
            EXPECT_EQ(whole->width(), c.picture->width());
            EXPECT_EQ(whole->pixels(), c.picture->pixels());
        }
        // Exactly one request per case, so the preview and the whole picture travel together.
        EXPECT_EQ(WeChatClient::shared().sentRequests().size(), std::size(cases));
    });
}

TEST_F(ShareWrappersTest, WeiboAndQQSharesCarryWhatTheyWereGiven) {
    runApp([&] {
        WeiboShareClient::shared().setWeiboAppInstalled(true);
        QQShareClient::shared().setQQInstalled(true);
        const auto shot = picture(64, 48);

        // A null picture is allowed here: the text goes out alone, and the request has neither
        // image data nor a media object.
        EXPECT_TRUE(SinaShareHelper::sharedText("延安路", nullptr));
        EXPECT_TRUE(SinaShareHelper::sharedText("中河路", shot, Json::object({{"title", "路况"}})));
        const auto& weibo = WeiboShareClient::shared().sentRequests();
        ASSERT_EQ(weibo.size(), 2u);
        EXPECT_EQ(weibo[0].text, "延安路");
        EXPECT_FALSE(weibo[0].imageData);
        EXPECT_TRUE(weibo[0].mediaObject.isAbsent());
        EXPECT_EQ(weibo[1].text, "中河路");
        // The image data is optional, so its presence is asserted before it is dereferenced.
        ASSERT_TRUE(weibo[1].imageData);
        const auto sentPicture = Image::decode(*weibo[1].imageData);
        ASSERT_NE(sentPicture, nullptr);  // a JPEG of the whole picture
        // JPEG is lossy, so the size is compared and not the pixels, unlike the WeChat and QQ
        // pictures.
        EXPECT_EQ(sentPicture->width(), 64);
        EXPECT_EQ(*weibo[1].mediaObject["title"].asString(), "路况");

        EXPECT_TRUE(QQHelper::sharedImage(shot, "标题", "说明"));
        const auto& qq = QQShareClient::shared().sentRequests().back();
        EXPECT_FALSE(qq.text);
        // QQ gets the picture's own PNG bytes, and the same bytes serve as the preview, with no
        // smaller version made.
        EXPECT_EQ(qq.imageData, *shot->pngData());
        EXPECT_EQ(qq.previewImageData, qq.imageData);
        EXPECT_EQ(qq.title, "标题");
        EXPECT_EQ(qq.description, "说明");

        // A share without a picture to send is a failed share, not a silent one.
        WeChatShareHelper::sharedImageInSessionWithImage(nullptr);
        // The QQ wrapper reports the failure in its result as well as in a pop-up; the WeChat call
        // above is checked through the pop-up alone.
        EXPECT_FALSE(QQHelper::sharedImage(nullptr));
        // Two messages, one for each null picture. The earlier shares add none, because nobody has
        // answered them.
        EXPECT_EQ(takeMessages(), (Strings{"分享失败", "分享失败"}));
    });
}

TEST_F(ShareWrappersTest, ReturningURLsAreClaimedByTheirPrefix) {
    struct Case {
        const char* url;
        bool weChat, weibo, qqShare, qqLogin;
        Strings shown;  // what the answer tells the user
    };
    const Case cases[] = {
        {"wx3a9c5e7b1d2f4068://platformId=wechat?type=send&errCode=0",
         true,
         false,
         false,
         false,
         {"分享成功"}},
        {"wx3a9c5e7b1d2f4068://platformId=wechat?type=auth&errCode=0", true, false, false, false, {}},
        {"wxsomeoneelse://anything", true, false, false, false, {}},
        {"wb2950164837://response?kind=send&statusCode=0", false, true, false, false, {"分享成功"}},
        {"wbsomeoneelse://response?kind=send&statusCode=0", false, true, false, false, {}},
        {"tencent1104982375://response_from_qq?result=0", false, false, true, true, {"分享成功"}},
        {"tencent://x?response_from_qq", false, false, true, true, {"分享失败"}},
        {"tencent1104982375://qzapp/login?error=cancelled", false, false, false, true, {}},
        {"tencentother://qzapp/login", false, false, false, true, {}},  // the login client refuses it
        {"http://example.org/wxwb", false, false, false, false, {}},
        {"", false, false, false, false, {}},
    };
    runApp([&] {
        // Every URL goes to all four handlers before the messages are read, so a share answer that
        // two handlers claim must still produce a single message.
        for (const Case& c : cases) {
            EXPECT_EQ(WeChatShareHelper::handleWithOpenURL(c.url), c.weChat) << c.url;
            EXPECT_EQ(SinaShareHelper::handleWithOpenURL(c.url), c.weibo) << c.url;
            EXPECT_EQ(QQHelper::handleQQApiWithOpenURL(c.url), c.qqShare) << c.url;
            EXPECT_EQ(QQHelper::handleWithOpenURL(c.url), c.qqLogin) << c.url;
            EXPECT_EQ(takeMessages(), c.shown) << c.url;
        }
    });
}

TEST_F(ShareWrappersTest, AQQShareAnswerOfAnyOtherResultIsAFailure) {
    runApp([&] {
        const std::string prefix = std::string("tencent") + AppKeys::kQQAppID + "://response_from_qq";
        // Success needs a result that is present and reads as zero. An empty value, no query at
        // all and text that is not a number must not fall back to zero, and an additional kind
        // parameter changes nothing.
        const std::pair<std::string, const char*> answers[] = {
            {"?result=0", "分享成功"},
            {"?result=-4", "分享失败"},
            {"?result=1", "分享失败"},
            {"?result=", "分享失败"},
            {"", "分享失败"},
            {"?result=0&kind=login", "分享成功"},
            {"?result=%E4%B8%8D", "分享失败"},  // not even a number
        };
        for (const auto& [query, shown] : answers) {
            // The URL is claimed for failed results too; the outcome shows in the message alone.
            EXPECT_TRUE(Application::shared().handOverURL(prefix + query));
            EXPECT_EQ(takeMessages(), Strings{shown}) << query;
        }
    });
}

TEST_F(ShareWrappersTest, AWeiboLoginIsStoredAndARefusedOneKeepsIt) {
    runApp([&] {
        // The callbacks hold this log by reference, and it lives no longer than this function, so
        // they must not run after it ends.
        Strings log;
        SinaShareHelper::confissoAuthenticateCompletedBlock([&] { log.push_back("logged in"); });
        SinaShareHelper::confissoAuthenticateFailBlock([&] { log.push_back("login failed"); });
        EXPECT_FALSE(SinaShareHelper::getHasBeenGetInfo());
        WeiboShareClient::shared().setWeiboAppInstalled(false);
        // Without the Weibo app the failure callback runs within this call; there is no answer to
        // wait for.
        SinaShareHelper::ssoAuthenticate();
        EXPECT_EQ(log, Strings{"login failed"});
        log.clear();

        WeiboShareClient::shared().setWeiboAppInstalled(true);
        SinaShareHelper::ssoAuthenticate();
        const auto& asked = WeiboShareClient::shared().sentRequests().back();
        EXPECT_EQ(asked.kind, WeiboRequestKind::Authorize);
        EXPECT_EQ(asked.scope, "all");
        EXPECT_FALSE(asked.redirectURI.empty());
        ASSERT_TRUE(SharingApps::shared().answer(true));
        EXPECT_EQ(log, Strings{"logged in"});
        // Kept as a copy, to be compared after a refused login, two empty answers and a simulated
        // restart.
        const auto token = SinaShareHelper::sharedEty().accessToken();
        ASSERT_TRUE(token);
        EXPECT_EQ(SinaShareHelper::sharedEty().userid(), kSampleWeiboUser);

        SinaShareHelper::ssoAuthenticate();
        ASSERT_TRUE(SharingApps::shared().answer(false));
        EXPECT_EQ(log, (Strings{"logged in", "login failed"}));
        // Answers that say done but name nobody are refused as well.
        EXPECT_TRUE(weiboLoginReturns("", ""));
        EXPECT_TRUE(Application::shared().handOverURL(std::string("wb") + AppKeys::kWeiboAppKey +
                                                      "://response?kind=authorize&statusCode=0"));
        // The three failures are the refused login, the answer with an empty uid and token, and
        // the one without those fields; the success entry is still the only one.
        EXPECT_EQ(log, (Strings{"logged in", "login failed", "login failed", "login failed"}));

        // The first login is what the next run of the app finds.
        SinaShareHelper::forgetForNewRun();
        EXPECT_TRUE(SinaShareHelper::getHasBeenGetInfo());
        EXPECT_EQ(SinaShareHelper::sharedEty().accessToken(), token);
        // A login's outcome goes to the callbacks; unlike a share, it shows no pop-up.
        EXPECT_TRUE(takeMessages().empty());
    });
}

TEST_F(ShareWrappersTest, AWeiboLoginLooksUpTheDisplayNameFromTheOpenApi) {
    runApp([&] {
        noteLookups();
        // With this on, the login itself starts the name lookup, so the test never asks for it.
        SinaShareHelper::confiAutoGetScreenName(true);
        // The lookup goes to the sample server, which has to recognise the token, so an invented
        // one would end in the failure callback.
        const std::string token = tokenFromOpenApi();
        ASSERT_TRUE(weiboLoginReturns(kSampleWeiboUser, token));
        // Waits for either callback, so a failed lookup shows up as a wrong entry on the next line
        // instead of a timeout.
        ASSERT_TRUE(waitForMain([] { return !lookupLog().empty(); }));
        EXPECT_EQ(lookupLog(), Strings{"name"});
        EXPECT_EQ(SinaShareHelper::getSceenName(), kSampleWeiboName);

        const auto lookup = lastRequest("/2/users/show.json");
        ASSERT_TRUE(lookup);
        EXPECT_EQ(lookup->field("source"), AppKeys::kWeiboAppKey);
        EXPECT_EQ(lookup->field("access_token"), token);
        EXPECT_EQ(lookup->field("uid"), kSampleWeiboUser);

        // After the memory is dropped the name can come only from storage, which shows that the
        // lookup saved it.
        SinaShareHelper::forgetForNewRun();
        EXPECT_EQ(SinaShareHelper::getSceenName(), kSampleWeiboName);
    });
}

TEST_F(ShareWrappersTest, ADisplayNameLookupWithoutANameKeepsTheOldOne) {
    struct Case {
        const char* name;
        Fault fault;
        bool serverToken;  // else the token is one the open API never issued
    };
    // The first case fails because of its token, with the server working normally. The others use
    // a valid token and spoil the answer instead, from an error status to bodies that cannot be
    // parsed.
    const Case cases[] = {
        {"refused token", Fault::None, false},      {"answer without screen_name", Fault::Refused, true},
        {"server error", Fault::ServerError, true}, {"web page", Fault::HtmlPage, true},
        {"empty body", Fault::EmptyBody, true},     {"broken JSON", Fault::TruncatedJson, true},
        {"not JSON", Fault::NotJson, true},
    };
    runApp([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Set anew in each round, so a case that overwrote the name would fail by itself and
            // not affect the next.
            SinaShareHelper::sharedEty().setScreenName("旧名字");
            noteLookups();
            // The fault covers the lookup's path alone, so tokenFromOpenApi still gets a proper
            // token while it is in force.
            server().setFault("/2/users/show.json", c.fault);
            ASSERT_TRUE(
                weiboLoginReturns(kSampleWeiboUser, c.serverToken ? tokenFromOpenApi() : "0123456789"));
            // The automatic lookup is not turned on in this test, so it is requested by hand once
            // the login is stored.
            SinaShareHelper::getScreenNameAction();
            ASSERT_TRUE(waitForMain([] { return !lookupLog().empty(); }));
            EXPECT_EQ(lookupLog(), Strings{"failed"});
            EXPECT_EQ(SinaShareHelper::getSceenName(), "旧名字");
            // Cleared after the failure has been logged; any earlier, and the request still under
            // way could get a good answer.
            server().clearFaults();
        }
    });
}

TEST_F(ShareWrappersTest, AQQLoginIsStoredWithItsNicknameAndCleared) {
    runApp([&] {
        QQShareClient::shared().setQQInstalled(true);
        Strings log;
        QQHelper::confiAuthenticateCompleted([&] { log.push_back("logged in"); });
        QQHelper::confiGetUserInfoSuccessBlock([&] { log.push_back("nickname"); });
        QQHelper::confiGetUserInfoFailBlock([&] { log.push_back("no nickname"); });
        QQHelper::confiAutoGetScreenName(true);
        EXPECT_FALSE(QQHelper::getHasBeenGetInfo());

        QQHelper::qqAuthenticate();
        QQLogin* login = QQHelper::sharedEty().loginObject();
        ASSERT_NE(login, nullptr);
        // Compares what the login object was asked for with the wrapper's own list; the next line
        // also fixes the length of that list.
        EXPECT_EQ(login->permissions(), QQHelper::permissions());
        EXPECT_EQ(login->permissions().size(), 22u);
        ASSERT_TRUE(SharingApps::shared().answer(true));
        // The login callback comes first and the automatic nickname lookup follows later, so the
        // test waits for both entries before checking their order.
        ASSERT_TRUE(waitForMain([&] { return log.size() == 2; }));
        EXPECT_EQ(log, (Strings{"logged in", "nickname"}));
        EXPECT_EQ(QQHelper::getNickName(), "敦梅车友");
        EXPECT_EQ(QQHelper::getOpenId(), login->openId());
        EXPECT_EQ(QQHelper::getAccessToken(), login->accessToken());
        ASSERT_TRUE(login->expirationDate());
        // The expiry is measured against the run loop's clock, which the launch has moved forward,
        // and may differ from the stated lifetime by one second.
        EXPECT_NEAR(
            login->expirationDate()->secondsSince1970 - RunLoop::main().currentDate().secondsSince1970,
            QQHelper::kUserInfoLifetimeSeconds, 1);

        // A cancelled login and a nickname QQ cannot give leave the stored login as it is.
        const auto openId = QQHelper::getOpenId();
        QQHelper::qqAuthenticate();
        ASSERT_TRUE(SharingApps::shared().answer(false));
        // From here on a lookup gets no nickname, while the one already stored must stay.
        QQLogin::setUserNickname(std::nullopt);
        // True means that the lookup was started; its failure arrives later through the callback.
        EXPECT_TRUE(QQHelper::getNameAction());
        // The third entry is the failed lookup. No callback is set for a cancelled login, so that
        // adds nothing to the log.
        ASSERT_TRUE(waitForMain([&] { return log.size() == 3; }));
        EXPECT_EQ(log.back(), "no nickname");
        EXPECT_EQ(QQHelper::getOpenId(), openId);
        EXPECT_EQ(QQHelper::getNickName(), "敦梅车友");

        // The next run finds the login and hands it to its login object.
        QQHelper::forgetForNewRun();
        // Does what the launch would do in a new run: registering fills the login object from the
        // stored login.
        QQHelper::registerApp(AppKeys::kQQAppID);
        EXPECT_EQ(QQHelper::sharedEty().loginObject()->openId(), openId);
        EXPECT_TRUE(QQHelper::getHasBeenGetInfo());

        // Must clear the wrapper's memory, the login object and the storage. The first two are
        // checked at once, the storage after forgetForNewRun has dropped whatever memory could
        // have hidden a leftover file.
        QQHelper::clearData();
        EXPECT_FALSE(QQHelper::getOpenId());
        EXPECT_FALSE(QQHelper::getHasBeenGetInfo());
        EXPECT_FALSE(QQHelper::sharedEty().loginObject()->openId());
        QQHelper::forgetForNewRun();
        EXPECT_FALSE(QQHelper::getOpenId());
        EXPECT_FALSE(QQHelper::getAccessToken());
        EXPECT_FALSE(QQHelper::getNickName());
        EXPECT_FALSE(QQHelper::getHasBeenGetInfo());
    });
}

TEST_F(ShareWrappersTest, AStoredLoginValueIsWrittenOnlyWhenItChanges) {
    StoredLoginValue token(QQHelper::kAccessTokenFile);
    const auto file = StoredLoginValue::createPath(QQHelper::kAccessTokenFile);
    EXPECT_EQ(file.parent_path(), AppHome::caches());
    EXPECT_FALSE(token.get());

    // The result of set says whether the file was written.
    EXPECT_TRUE(token.set("A"));
    ASSERT_TRUE(std::filesystem::exists(file));
    // Removing the file makes a write visible: if the second set wrote anything, the file would be
    // back.
    std::filesystem::remove(file);
    EXPECT_FALSE(token.set("A"));  // the same text again
    EXPECT_FALSE(std::filesystem::exists(file));

    // A value never read is written even when the file holds it already.
    ASSERT_TRUE(StoredLoginValue::write("B", QQHelper::kAccessTokenFile));
    StoredLoginValue restarted(QQHelper::kAccessTokenFile);
    // This object has not read the file, so it cannot know that "B" is already there and writes
    // it. Calling get first would change what is tested.
    EXPECT_TRUE(restarted.set("B"));
    EXPECT_EQ(StoredLoginValue::getObj(QQHelper::kAccessTokenFile), "B");

    // No value is stored as an archive without a root, and a damaged file gives no value.
    EXPECT_TRUE(restarted.set(std::nullopt));
    EXPECT_TRUE(std::filesystem::exists(file));
    // A fresh object is used for each of these reads, so the value has to come from the file and
    // not from what restarted remembers.
    EXPECT_FALSE(StoredLoginValue(QQHelper::kAccessTokenFile).get());
    // Starts with the signature of a binary property list, so checking the first bytes is not
    // enough to turn it away; the rest has to fail to parse.
    const std::string junk = "bplist00 not really";
    ASSERT_TRUE(platform::writeFileAtomically(
        file, std::span(reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size())));
    EXPECT_FALSE(StoredLoginValue(QQHelper::kAccessTokenFile).get());
    ASSERT_TRUE(testsupport::makeHugeFile(file));  // not read: a read of 64 GB would end the app
    EXPECT_FALSE(StoredLoginValue(QQHelper::kAccessTokenFile).get());
}
