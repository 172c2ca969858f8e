/*
 * Takes the shared Application through launch, activation, background, notifications, URLs and
 * termination, and checks what its delegate hears. The delegate turns its messages into strings in
 * one log, and comparing the whole log catches a missing, extra or misplaced message at once.
 * Scripts usually stand in for the main loop, so a test acts while the app is active and looks at
 * the log after the run has returned. The application is one object shared by the tests, so the
 * fixture resets it around each of them.
 */
#include "platform/ui/application/Application.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/application/SdlHost.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

// Logs every message it gets; the launch makes a key window and may register for remote notifications.
class LoggingDelegate : public AppDelegate {
public:
    // Keeps the options and the state as they are during the launch, since the state has changed
    // by the time a test can look. The window made here is the one the application later reports
    // as its key window. Registering here means that the request is already pending when a script
    // starts.
    bool applicationDidFinishLaunchingWithOptions(Application& app, const Json& options) override {
        log.push_back("launch " + options.dump());
        launchOptions = options;
        launchState = app.applicationState();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        if (registerTypes) app.registerForRemoteNotifications(*registerTypes);
        return true;
    }
    // The answer depends on the prefix alone, so a test picks acceptance or refusal by its URL.
    // The URL is logged either way.
    bool applicationHandleOpenURL(Application&, const std::string& url) override {
        log.push_back("url " + url);
        return url.starts_with("wx");
    }
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                                     const Bytes& token) override {
        log.push_back("token " + textOf(token));
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(Application&,
                                                                     const std::string& error) override {
        log.push_back("failed " + error);
    }
    void applicationDidReceiveRemoteNotification(Application&, const Json& message) override {
        log.push_back("message " + message.dump());
    }
    void applicationWillResignActive(Application&) override { log.push_back("resign"); }
    void applicationDidEnterBackground(Application&) override { log.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { log.push_back("foreground"); }
    void applicationDidBecomeActive(Application&) override { log.push_back("active"); }
    void applicationWillTerminate(Application&) override { log.push_back("terminate"); }

    Strings log;
    // Left empty, the launch does not register at all.
    std::optional<unsigned> registerTypes;
    Json launchOptions;
    // Starts as Active, which differs from the Inactive expected during launch, so the check fails
    // if the launch never stored a state.
    ApplicationState launchState = ApplicationState::Active;
    std::shared_ptr<Window> window;
};

// Resets the application before the test as well as after it, so state left by an earlier run,
// such as the badge number, cannot leak in.
class ApplicationTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Application::shared().reset();
    }
    void TearDown() override {
        // Undoes the set-up in reverse order: the application is reset while the base fixture is
        // still in place.
        Application::shared().reset();
        AppTest::TearDown();
    }

    // Runs the app with a script as its main loop: the script runs once the app is active.
    static int runScript(const std::shared_ptr<LoggingDelegate>& delegate,
                         std::function<void(Application&)> script, Json options = Json::object()) {
        // The script is the whole main loop, so the loop is over when it returns. The run then
        // terminates the app itself, which is why logs end with "terminate" although most scripts
        // never ask for it.
        return Application::run(delegate, {[script] { script(Application::shared()); }, nullptr},
                                std::move(options));
    }

    std::shared_ptr<LoggingDelegate> delegate = std::make_shared<LoggingDelegate>();
};

TEST_F(ApplicationTest, LaunchesThenBecomesActiveThenRunsTheRunLoopUntilTerminated) {
    Application& app = Application::shared();
    // Posted before the run starts, the task waits in the queue until the loop turns, so "loop"
    // must come after "active" in the log.
    RunLoop::main().post([&] {
        delegate->log.push_back("loop");
        EXPECT_EQ(app.applicationState(), ApplicationState::Active);
        EXPECT_EQ(app.keyWindow(), delegate->window.get());
        // Ends the loop from inside; without it the run below would not return.
        app.terminate();
    });
    EXPECT_EQ(Application::run(delegate), 0);
    EXPECT_EQ(delegate->log, (Strings{"launch {}", "active", "loop", "terminate"}));
    EXPECT_EQ(delegate->launchState, ApplicationState::Inactive);
    EXPECT_FALSE(app.isRunning());
    // The delegate stays set after the run has ended.
    EXPECT_EQ(app.delegate(), delegate.get());
}

TEST_F(ApplicationTest, RunsOnTheSdlHostUntilTerminated) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Opened without a window, because the delegate makes one during the launch.
    auto sdl = SdlHost::open(nullptr, "traffic");
    ASSERT_TRUE(sdl);
    RunLoop::main().post([] { Application::shared().terminate(); });
    EXPECT_EQ(Application::run(delegate, MainLoop::of(*sdl)), 0);
    EXPECT_EQ(delegate->log, (Strings{"launch {}", "active", "terminate"}));
    // Closes the host while the driver variable it was opened under is still set.
    sdl.reset();
    ::unsetenv("SDL_VIDEODRIVER");
}

TEST_F(ApplicationTest, LaunchCarriesTheRemoteNotificationItWasStartedFrom) {
    const Json message = Json::object({{"aps", Json::object({{"alert", "road closed"}})}});
    Json options = Json::object();
    // The same message is expected back under this key, and the log line is built from the same
    // options, so both checks follow any change to the message.
    options.set(LaunchOptionsRemoteNotificationKey, message);
    runScript(
        delegate, [](Application&) {}, options);
    EXPECT_EQ(delegate->launchOptions[LaunchOptionsRemoteNotificationKey], message);
    // The notification comes only with the options, not as a received message as well.
    EXPECT_EQ(delegate->log, (Strings{"launch " + options.dump(), "active", "terminate"}));
}

TEST_F(ApplicationTest, RegistrationHandsTheTokenOverOnce) {
    // The three flags combine to 7, the value expected once the token has arrived.
    delegate->registerTypes =
        RemoteNotificationTypeBadge | RemoteNotificationTypeSound | RemoteNotificationTypeAlert;
    runScript(delegate, [&](Application& app) {
        EXPECT_TRUE(app.isRegisteringForRemoteNotifications());
        // The requested types do not count as enabled while the registration is still pending.
        EXPECT_EQ(app.enabledRemoteNotificationTypes(), 0u);
        EXPECT_TRUE(app.handOverDeviceToken(bytesOf("t0k3n")));
        EXPECT_FALSE(app.handOverDeviceToken(bytesOf("again")));  // nothing pending any more
        EXPECT_EQ(app.enabledRemoteNotificationTypes(), 7u);
    });
    // The refused second token leaves no trace: only "t0k3n" was passed on.
    EXPECT_EQ(delegate->log, (Strings{"launch {}", "active", "token t0k3n", "terminate"}));
}

TEST_F(ApplicationTest, FailedRegistrationTellsTheError) {
    delegate->registerTypes = 7;
    runScript(delegate, [&](Application& app) {
        // A failure ends the pending registration just as a token does, but leaves the enabled
        // types at 0.
        EXPECT_TRUE(app.failRemoteNotificationRegistration("no push entitlement"));
        EXPECT_FALSE(app.isRegisteringForRemoteNotifications());
        EXPECT_EQ(app.enabledRemoteNotificationTypes(), 0u);
    });
    EXPECT_EQ(delegate->log, (Strings{"launch {}", "active", "failed no push entitlement", "terminate"}));
    // By now the registration has failed and the run is over, so the token has nowhere to go.
    EXPECT_FALSE(Application::shared().handOverDeviceToken(bytesOf("late")));
}

TEST_F(ApplicationTest, MessageReceivedWhileRunningReachesTheDelegate) {
    const Json message = Json::object({{"content", "jam ahead"}, {"extras", Json::object({{"data", "{}"}})}});
    // Empty until the handler runs, so a handler that was never called cannot be mistaken for a
    // NoData answer.
    std::optional<BackgroundFetchResult> fetched;
    runScript(delegate, [&](Application& app) {
        EXPECT_TRUE(app.receiveRemoteNotification(message, [&](BackgroundFetchResult r) { fetched = r; }));
    });
    EXPECT_EQ(delegate->log, (Strings{"launch {}", "active", "message " + message.dump(), "terminate"}));
    // The delegate's message method has no way to give a fetch result, so the handler gets NoData.
    EXPECT_EQ(fetched, BackgroundFetchResult::NoData);
    EXPECT_FALSE(Application::shared().receiveRemoteNotification(message));  // no longer running
}

TEST_F(ApplicationTest, OpenURLAnswersWhetherTheDelegateHandledIt) {
    std::vector<bool> answers;
    runScript(delegate, [&](Application& app) {
        answers.push_back(app.handOverURL("wx1234://pay/?ret=0"));
        answers.push_back(app.handOverURL("http://example.org/"));
    });
    // Both URLs are in the log, so the false is the delegate's own answer and not a sign that the
    // URL was never delivered.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(delegate->log, (Strings{"launch {}", "active", "url wx1234://pay/?ret=0",
                                      "url http://example.org/", "terminate"}));
}

TEST_F(ApplicationTest, LifecycleGoesThroughTheBackgroundInOrder) {
    runScript(delegate, [&](Application& app) {
        EXPECT_TRUE(app.enterBackground());  // resigns first
        EXPECT_EQ(app.applicationState(), ApplicationState::Background);
        // A call that does not fit the current state returns false and adds nothing to the log.
        EXPECT_FALSE(app.enterBackground());
        EXPECT_TRUE(app.enterForeground());
        EXPECT_EQ(app.applicationState(), ApplicationState::Inactive);
        EXPECT_TRUE(app.becomeActive());
        EXPECT_FALSE(app.enterForeground());  // only from the background
        // Resigning by hand first means that entering the background has no need to do so again:
        // the log shows one "resign" for this round.
        EXPECT_TRUE(app.resignActive());
        EXPECT_TRUE(app.enterBackground());
        EXPECT_TRUE(app.becomeActive());  // enters the foreground first
        EXPECT_TRUE(app.terminate());
        // Termination is final and happens once. The end of the run finds the app already
        // terminated and logs no second "terminate".
        EXPECT_FALSE(app.terminate());
        EXPECT_FALSE(app.becomeActive());
    });
    EXPECT_EQ(delegate->log, (Strings{"launch {}", "active", "resign", "background", "foreground", "active",
                                      "resign", "background", "foreground", "active", "terminate"}));
}

TEST_F(ApplicationTest, BadgeNumberIsKeptAcrossLaunches) {
    Application& app = Application::shared();
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    runScript(delegate, [](Application& running) { running.setApplicationIconBadgeNumber(3); });
    EXPECT_EQ(app.applicationIconBadgeNumber(), 3);
    // A second run with a new delegate and no reset in between, so the 3 must have survived both
    // the termination and the new launch.
    runScript(std::make_shared<LoggingDelegate>(), [](Application& running) {
        EXPECT_EQ(running.applicationIconBadgeNumber(), 3);
        // Setting 0 clears the badge, and that is kept after the run just as the 3 was.
        running.setApplicationIconBadgeNumber(0);
    });
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
}

}  // namespace
