/*
 * Runs a small app headlessly and follows push registration and messages from the host to the push
 * client. The delegate logs what the application reports and passes tokens and messages on to the
 * client, while the fixture collects the client's notifications, so a test can compare both
 * trails. Application and client are shared objects, which is why they are reset around each test.
 * Messages come in as host command lines, whose result is empty when the command was accepted.
 */
#include "platform/services/push/PushClient.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/services/ServiceHostCommands.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/application/HostScript.h"
#include "platform/ui/view/Window.h"
#include "tests/platform/services/HostLine.h"
#include "tests/support/AppTestFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

// Launches the way the app does: registers (mask 7), starts the client with the options, sets tag and alias;
// hands the token and every remote message on to the client.
class PushingDelegate : public AppDelegate {
public:
    // Keeps the options as they came, so a test can compare them with those the client got.
    // Registration is asked for before the client is set up; its answer comes back through one of
    // the two callbacks below.
    bool applicationDidFinishLaunchingWithOptions(Application&, const Json& options) override {
        launchOptions = options;
        PushClient::registerForRemoteNotificationTypes(
            RemoteNotificationTypeBadge | RemoteNotificationTypeSound | RemoteNotificationTypeAlert);
        PushClient::setupWithOption(options);
        PushClient::setTags({"tavrm"}, "device-1");
        return true;
    }
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                                     const Bytes& token) override {
        log.push_back("token");
        PushClient::registerDeviceToken(token);
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(Application&,
                                                                     const std::string& error) override {
        log.push_back("failed " + error);
    }
    // Logs the message as JSON text before handing it on. The count of handled messages checked
    // below depends on this call.
    void applicationDidReceiveRemoteNotification(Application&, const Json& message) override {
        log.push_back("remote " + message.dump());
        PushClient::handleRemoteNotification(message);
    }

    Strings log;
    Json launchOptions;
};

class PushClientTest : public testsupport::AppTest {
protected:
    // Resets both shared objects before anything is observed, so nothing left by an earlier test
    // lands in notes.
    void SetUp() override {
        AppTest::SetUp();
        Application::shared().reset();
        PushClient::shared().reset();
        addServiceHostCommands();
        for (const char* name :
             {PushClient::kNetworkDidSetupNotification, PushClient::kNetworkDidCloseNotification,
              PushClient::kNetworkDidRegisterNotification, PushClient::kNetworkDidLoginNotification,
              PushClient::kNetworkDidReceiveMessageNotification}) {
            NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification& note) {
                notes.push_back(note.name);
                lastUserInfo = note.userInfo;
            });
        }
    }
    // The observers capture this fixture, so they are removed first: a notification posted during
    // the resets would otherwise still reach it.
    void TearDown() override {
        NotificationCenter::defaultCenter().removeObserver(this);
        Application::shared().reset();
        PushClient::shared().reset();
        AppTest::TearDown();
    }

    // Runs the app; `script` runs once it is active, with the main run loop drained first.
    int runApp(std::function<void()> script) {
        return Application::run(delegate, {[script] {
                                               // Work still queued from the launch is done here, so
                                               // the script sees its outcome, whether that is a
                                               // token or a refusal.
                                               RunLoop::main().runUntilIdle();
                                               script();
                                           },
                                           nullptr});
    }

    std::shared_ptr<PushingDelegate> delegate = std::make_shared<PushingDelegate>();
    // Names in order of arrival; lastUserInfo holds just the newest notification's payload.
    Strings notes;
    Json lastUserInfo;
};

}  // namespace

TEST_F(PushClientTest, ALaunchRegistersAllThreeKindsAndTheClientLogsInWithTheToken) {
    runApp([&] {
        EXPECT_EQ(Application::shared().enabledRemoteNotificationTypes(), 7u);
        EXPECT_EQ(delegate->log, (Strings{"token"}));
        ASSERT_TRUE(PushClient::shared().deviceToken());
        EXPECT_EQ(PushClient::shared().deviceToken()->size(), 40u);
        // The order is compared too: login comes last, after setup and registration.
        EXPECT_EQ(notes, (Strings{PushClient::kNetworkDidSetupNotification,
                                  PushClient::kNetworkDidRegisterNotification,
                                  PushClient::kNetworkDidLoginNotification}));
        EXPECT_EQ(PushClient::shared().tags(), (std::set<std::string>{"tavrm"}));
        EXPECT_EQ(PushClient::shared().alias(), "device-1");
    });
}

TEST_F(PushClientTest, ARefusedRegistrationReachesTheDelegateAndTheClientNeverLogsIn) {
    // Set before the app runs, because registration happens during the launch. After the refusal
    // the enabled types stay 0 and setup is the one notification seen.
    PushClient::shared().setRegistrationError("no push on this device");
    runApp([&] {
        EXPECT_EQ(delegate->log, (Strings{"failed no push on this device"}));
        EXPECT_EQ(Application::shared().enabledRemoteNotificationTypes(), 0u);
        EXPECT_EQ(notes, (Strings{PushClient::kNetworkDidSetupNotification}));
    });
}

TEST_F(PushClientTest, TheHostsMessagesArriveAsThePlatformDeliversThem) {
    runApp([&] {
        // The launch has already posted its notifications; clearing them leaves just the one
        // caused by the message.
        notes.clear();
        // Through the client's own channel: the message notification, the message as its user info.
        EXPECT_FALSE(testsupport::hostLine(
            R"(push {"content":"前方施工","extras":{"data":"{\"url\":\"http://x/push/notice.html\"}"}})"));
        EXPECT_EQ(notes, (Strings{PushClient::kNetworkDidReceiveMessageNotification}));
        EXPECT_EQ(*lastUserInfo["content"].asString(), "前方施工");
        // A remote notification: to the app's delegate, which hands it to the client.
        EXPECT_FALSE(testsupport::hostLine(R"(push {"aps":{"alert":"道路管制"}})"));
        // The log already holds the token from the launch, so the last entry is the one to look
        // at.
        EXPECT_EQ(delegate->log.back(), R"(remote {"aps":{"alert":"道路管制"}})");
        // Two messages were pushed, but one counts as handled: the one that came through the
        // delegate.
        EXPECT_EQ(PushClient::shared().handledMessages().size(), 1u);
    });
}

TEST_F(PushClientTest, ARemoteMessageBeforeTheAppRunsComesInTheLaunchOptions) {
    // No application runs yet, so the message has to wait for the launch; the line is accepted all
    // the same.
    EXPECT_FALSE(testsupport::hostLine(R"(push {"aps":{"alert":"道路管制"}})"));
    runApp([&] {
        // asString gives a null pointer when there is no text, hence the check before the alert is
        // read.
        const std::string* alert =
            delegate->launchOptions[LaunchOptionsRemoteNotificationKey]["aps"]["alert"].asString();
        ASSERT_TRUE(alert);
        EXPECT_EQ(*alert, "道路管制");
        EXPECT_EQ(PushClient::shared().launchOptions(), delegate->launchOptions);
    });
}

TEST_F(PushClientTest, TheHostRefusesAMessageThatIsNoJsonObject) {
    // Broken JSON, an array and a plain string: the last two do parse, yet are refused because
    // they are not objects.
    for (const char* line : {"push not json", "push [1,2]", "push \"text\""}) {
        const auto failure = testsupport::hostLine(line);
        ASSERT_TRUE(failure) << line;
        EXPECT_NE(failure->message.find("JSON object"), std::string::npos) << line;
    }
}
