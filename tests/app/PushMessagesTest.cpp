/*
 * Runs the whole app in a headless host and feeds it push messages, checking the question each one
 * raises, the detail page behind it and what is logged. A test hands its steps to runApp, which
 * launches the app, lets the launch picture pass and then runs them inside the app's main loop.
 * Messages go in as host commands, and the answer is read back from the visible alert and the
 * navigation stack. The push client, the shared modal, the shell builders and the status bar
 * outlive a test, so set-up and tear-down put them back. An alert has to be answered before the
 * next message can ask.
 */
#include "app/AppDelegate.h"
#include "app/AppShell.h"
#include "app/PushDetailView.h"
#include "model/EtyModal.h"
#include "model/GlobalObjEty.h"
#include "platform/services/ServiceHostCommands.h"
#include "platform/services/push/PushClient.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/application/HostScript.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controller/LaunchScreen.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/view/StatusBar.h"
#include "platform/ui/view/Window.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "ui/CommonController.h"

#include <cstdlib>
#include <vector>

using namespace platform;
using Strings = std::vector<std::string>;

namespace {

// The whole app, launched against the sample city, with messages delivered as the host delivers them.
class PushMessagesTest : public testsupport::SampleCityTest {
protected:
    // The shared state left by an earlier test is cleared before the shell is installed and the
    // host gets the launch window.
    void SetUp() override {
        SampleCityTest::SetUp();
        EtyModal::resetSharedModalForNewRun();
        PushClient::shared().reset();
        installAppShell();
        addServiceHostCommands();
        host = std::make_unique<HeadlessHost>(makeLaunchWindow());
    }
    // Alerts are closed one at a time until none is visible, since closing one could bring up
    // another. Running work then gets to finish while the application it may use still exists;
    // only after that are the application, the shell builders and the host taken down.
    void TearDown() override {
        while (const auto alert = AlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0);
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        Application::shared().reset();
        GlobalObjEty::setShellBuilders({});
        PushClient::shared().reset();
        StatusBar::setHidden(true);  // the app's window showed it; the next launch starts without
        StatusBar::setStyle(StatusBarStyle::Default);
        host.reset();
        SampleCityTest::TearDown();
    }

    // Runs the app; `whileRunning` starts once the launch picture has gone and the home page shows.
    void runApp(const std::function<void()>& whileRunning, Json options = Json::object()) {
        // The first function of the main loop moves the clock past the launch hold and then runs
        // the test's steps. An ASSERT that fails in those steps leaves only their lambda, and the
        // run goes on to its end. The options carry what the app was started with, such as a
        // message.
        Application::run(std::make_shared<::AppDelegate>(LaunchServices{}),
                         MainLoop{[&] {
                                      RunLoop::main().advance(::AppDelegate::kLaunchHoldSeconds);
                                      whileRunning();
                                  },
                                  {}},
                         std::move(options));
    }
    void push(const std::string& message) {
        const auto failure = HostScript::run("push " + message, *host);
        // The description is read only when the expectation fails, so an empty result is not
        // dereferenced.
        EXPECT_FALSE(failure) << failure->describe();
        host->settle();
    }
    // A text that is not on screen ends just this helper; the caller continues after the recorded
    // failure.
    void tapText(const std::string& text) {
        const auto point = host->findText(text);
        ASSERT_TRUE(point) << text;
        host->tap(*point);
        host->settle();
        host->wait(0.6);  // past the navigation guard
    }

    std::string pageUrl(const char* page) const { return server().baseUrl() + "/push/" + page; }
    // A message as the push service sends it: its text, and the page in the JSON text of "data".
    std::string remoteMessage(const std::string& text, const std::string& url) const {
        // "data" holds JSON as text inside JSON, so its inner quotes are escaped: for a page X the
        // field reads "{\"url\":\"X\"}". Text and page are put in as they stand and must hold no
        // quotes or backslashes.
        return R"({"aps":{"alert":")" + text + R"("},"data":"{\"url\":\")" + url + R"(\"}"})";
    }

    // What the alert on screen asks, with its buttons; "none" when no alert shows.
    static std::string alertOnScreen() {
        // A question with both buttons reads "交通管制 [返回] [查看]". A message without text leaves the
        // part before the first bracket empty, so that string starts with a space.
        const auto alert = AlertView::visibleAlert();
        if (!alert) return "none";
        std::string shown = alert->message();
        for (int index = 0; index < alert->numberOfButtons(); ++index)
            shown += " [" + alert->buttonTitleAtIndex(index) + "]";
        return shown;
    }
    static CommonView* topScreen() {
        // The view belongs to its controller, so the pointer is good only while that screen stays
        // on the stack. A top controller of another kind gives null.
        auto* controller =
            dynamic_cast<CommonController*>(GlobalObjEty::sharedNaviController()->topViewController());
        return controller ? controller->getInnerComView().get() : nullptr;
    }

    // A picture of the screen for people to look at, when TRAFFIC_UI_SHOTS asks for one.
    void shotIfAsked(const std::string& name) const {
        if (std::getenv("TRAFFIC_UI_SHOTS")) {
            EXPECT_TRUE(host->shot(shotPath(name)));
        }
    }

    std::unique_ptr<HeadlessHost> host;
};

}  // namespace

TEST_F(PushMessagesTest, OfTwoMessagesWithPagesOnlyTheFirstIsAskedAndTheSecondIsDropped) {
    runApp([&] {
        push(remoteMessage("交通管制", pageUrl("notice.html")));
        // The second message uses another shape, with its text in "content" and its page under
        // "extras", so the drop does not depend on both looking alike.
        push(R"({"content":"大雾预警","extras":{"data":"{\"url\":\")" + pageUrl("weather.html") +
             R"(\"}"}})");
        EXPECT_EQ(alertOnScreen(), "交通管制 [返回] [查看]");
        shotIfAsked("push-question-568");
        tapText("返回");
        EXPECT_EQ(alertOnScreen(), "none");  // the second was not kept for later
        EXPECT_EQ(GlobalObjEty::sharedNaviController()->viewControllers().size(), 1u);
        // The mark is down again once the question is answered, which lets the same weather
        // message ask when it is pushed a second time.
        EXPECT_FALSE(EtyModal::sharedModal().markBeenShowEventPushAlert);
        push(R"({"content":"大雾预警","extras":{"data":"{\"url\":\")" + pageUrl("weather.html") +
             R"(\"}"}})");
        EXPECT_EQ(alertOnScreen(), "大雾预警 [返回] [查看]");
    });
}

TEST_F(PushMessagesTest, ViewingOpensTheDetailPageFromTheServer) {
    runApp([&] {
        push(remoteMessage("交通管制", pageUrl("notice.html")));
        ASSERT_EQ(PushClient::shared().handledMessages().size(), 1u);  // handed on to the push client too
        tapText("查看");
        auto* detail = dynamic_cast<PushDetailView*>(topScreen());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->titleString(), "详情");
        // Title and address are read from the web view only after loading has ended, as the title
        // comes from the loaded page.
        ASSERT_TRUE(waitForMain([&] { return !detail->webV->isLoading(); }));
        EXPECT_EQ(detail->webV->title(), "交通管制通知");
        EXPECT_EQ(detail->webV->currentURL(), pageUrl("notice.html"));
        EXPECT_FALSE(detail->actV->isAnimating());
        EXPECT_FALSE(EtyModal::sharedModal().markBeenShowEventPushAlert);
        shotIfAsked("push-detail-568");
    });
}

TEST_F(PushMessagesTest, ADetailPageThatFailsStopsItsSpinnerAndLeavesByBack) {
    server().setFault("/push/notice.html", sampleserver::Fault::ServerError);
    // Two ways to fail: the sample server answers the first page with an error, and the second one
    // names a port where the sample server does not listen.
    const std::string pages[] = {pageUrl("notice.html"), "http://127.0.0.1:1/push/notice.html"};
    runApp([&] {
        for (const std::string& page : pages) {
            push(remoteMessage("交通管制", page));
            tapText("查看");
            auto* detail = dynamic_cast<PushDetailView*>(topScreen());
            ASSERT_NE(detail, nullptr) << page;
            ASSERT_TRUE(waitForMain([&] { return !detail->webV->isLoading(); })) << page;
            EXPECT_FALSE(detail->actV->isAnimating()) << page;
            EXPECT_EQ(detail->titleString(), "详情") << page;
            host->tap({23, 42});  // the bar's back button
            host->settle();
            host->wait(0.6);  // past the navigation guard
            // Only the home page is left on the stack, so the second round starts from the same
            // place as the first.
            EXPECT_EQ(GlobalObjEty::sharedNaviController()->viewControllers().size(), 1u) << page;
        }
    });
}

TEST_F(PushMessagesTest, AMessageWithoutAUsablePageShowsItsTextAndNeverItsInnards) {
    struct Case {
        const char* name;
        std::string message;
        std::string shown;
    };
    const std::string page = pageUrl("notice.html");
    // The text comes from "content" before the alert in "aps", and the page from "extras" before
    // the outer "data". An "extras" without data does not fall back to the outer one, so case B
    // offers no page. The data must be JSON text rather than an object, and its url a string with
    // a web scheme and something after it. A page without text still asks; with neither a page nor
    // a text in string form, no alert appears.
    const Case cases[] = {
        {"content first",
         R"({"content":"内容","aps":{"alert":"提醒"},"data":"{\"url\":\")" + page + R"(\"}"})",
         "内容 [返回] [查看]"},
        {"extras first", R"({"content":"A","extras":{"data":"{\"url\":\")" + page + R"(\"}"},"data":"{}"})",
         "A [返回] [查看]"},
        {"no text", R"({"data":"{\"url\":\")" + page + R"(\"}"})", " [返回] [查看]"},
        {"extras without data", R"({"content":"B","extras":{"x":1},"data":"{\"url\":\")" + page + R"(\"}"})",
         "B [返回]"},
        {"no data", R"({"aps":{"alert":"今晚限行"}})", "今晚限行 [返回]"},
        {"data not JSON", R"({"content":"C","data":"{url:"})", "C [返回]"},
        {"data an object", R"({"content":"D","data":{"url":")" + page + R"("}})", "D [返回]"},
        {"url null", R"({"content":"E","data":"{\"url\":null}"})", "E [返回]"},
        {"url a number", R"({"content":"F","data":"{\"url\":7}"})", "F [返回]"},
        {"a local file", R"({"content":"G","data":"{\"url\":\"file:///etc/passwd\"}"})", "G [返回]"},
        {"a script", R"({"content":"H","data":"{\"url\":\"javascript:alert(1)\"}"})", "H [返回]"},
        {"a scheme alone", R"({"content":"I","data":"{\"url\":\"http://\"}"})", "I [返回]"},
        {"text an object", R"({"aps":{"alert":{"body":"J"}}})", "none"},
        {"nothing at all", R"({})", "none"},
    };
    runApp([&] {
        for (const Case& c : cases) {
            // Captured around this one push, so the log searched below belongs to this case alone.
            testing::internal::CaptureStderr();
            push(c.message);
            const std::string logged = testing::internal::GetCapturedStderr();
            EXPECT_EQ(alertOnScreen(), c.shown) << c.name;
            const bool asks = c.shown.ends_with("[查看]");
            // The log line is expected exactly when no page is offered, including the cases where
            // no alert shows at all. The user must not see it in any case.
            EXPECT_EQ(logged.find("url is nil") != std::string::npos, !asks) << c.name;
            EXPECT_FALSE(host->findText("url is nil")) << c.name;
            // With no alert there is no button to find, and tapText would record a failure.
            if (c.shown != "none") tapText("返回");
            EXPECT_EQ(alertOnScreen(), "none") << c.name;
        }
        EXPECT_EQ(GlobalObjEty::sharedNaviController()->viewControllers().size(), 1u);
    });
}

TEST_F(PushMessagesTest, NoMessageAtAllIsLoggedAndShowsNothing) {
    runApp([&] {
        auto* delegate = dynamic_cast<::AppDelegate*>(Application::shared().delegate());
        ASSERT_NE(delegate, nullptr);
        testing::internal::CaptureStderr();
        // Called on the delegate directly, with a value that is absent and then with an array,
        // neither of them an object. Each call logs "dic is nil" and then the value on its own
        // line: an empty line for the first, ["x"] for the second.
        delegate->handlePushUserInfo(Json());
        delegate->handlePushUserInfo(Json::array({Json("x")}));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "dic is nil\n\ndic is nil\n[\"x\"]\n");
        EXPECT_EQ(alertOnScreen(), "none");
    });
}

TEST_F(PushMessagesTest, AMessageThatStartedTheAppIsAskedOverTheHomePage) {
    Json options = Json::object();
    // The message goes in as a parsed JSON value under the launch key, not through the host's push
    // command, because it has to be there before the app runs.
    options.set(LaunchOptionsRemoteNotificationKey,
                *Json::parse(remoteMessage("交通管制", pageUrl("notice.html"))));
    runApp(
        [&] {
            host->settle();
            EXPECT_EQ(alertOnScreen(), "交通管制 [返回] [查看]");
            // The question lies over the home page without pushing a screen: the top controller is
            // still the home page's.
            EXPECT_EQ(GlobalObjEty::sharedNaviController()->topViewController(),
                      GlobalObjEty::sharedHomePageController().get());
        },
        options);
}

TEST_F(PushMessagesTest, TheSystemsTokenReachesThePushClient) {
    runApp([&] {
        Application::shared().registerForRemoteNotifications(7);
        ASSERT_TRUE(Application::shared().handOverDeviceToken(Bytes{0xab, 0x01}));
        // Each byte becomes two lowercase hex digits with its leading zero kept, so 0xab and 0x01
        // give "ab01" and not "ab1".
        EXPECT_EQ(PushClient::shared().deviceToken(), "ab01");
    });
}
