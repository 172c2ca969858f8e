#pragma once
#include "platform/core/Bytes.h"
#include "platform/core/Json.h"
#include "platform/ui/application/AppDelegate.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Window;

// The key under which launch options carry the remote notification the app was started from.
inline constexpr const char* LaunchOptionsRemoteNotificationKey =
    "UIApplicationLaunchOptionsRemoteNotificationKey";

// The kinds of remote notification the app asks for; the app asks for all three (mask 7).
enum RemoteNotificationType : unsigned {
    RemoteNotificationTypeNone = 0,
    RemoteNotificationTypeBadge = 1,
    RemoteNotificationTypeSound = 2,
    RemoteNotificationTypeAlert = 4,
};

enum class ApplicationState { Active, Inactive, Background };

// The loop the application runs between launch and termination: run returns when the application quits,
// quit asks it to (it may be empty when run returns on its own, as a test script does).
struct MainLoop {
    std::function<void()> run;
    std::function<void()> quit;

    // The main run loop on whatever clock it has: RunLoop::main().run() until it is stopped.
    static MainLoop runLoop();
    // A host with run() and quit(), such as SdlHost.
    template <class Host>
    static MainLoop of(Host& host) {
        return {[&host] { host.run(); }, [&host] { host.quit(); }};
    }
};

// The phone's application object: one, shared; it launches the app with its delegate, hands the delegate
// what the system brings (URLs, the push token, remote notifications) and moves it through the lifecycle,
// as the host or a test drives it. Main thread only.
class Application {
public:
    static Application& shared();

    // The entry: launches the delegate (did-finish-launching with the options, then did-become-active),
    // runs the loop until it returns or terminate() is called, and ends with will-terminate if nothing
    // sent it yet. Returns 0; 1, without launching, while an application is already running.
    static int run(std::shared_ptr<AppDelegate> delegate, MainLoop loop = MainLoop::runLoop(),
                   Json launchOptions = Json::object());

    AppDelegate* delegate() const { return delegate_.get(); }
    bool isRunning() const { return running_; }  // from launch until will-terminate
    ApplicationState applicationState() const { return state_; }
    Window* keyWindow() const;

    // The number on the app's icon (0: none); kept across launches, like the phone's home screen keeps it.
    int applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(int number) { badgeNumber_ = number; }

    // Asks for a push token for these kinds (RemoteNotificationType bits). The answer comes later, from
    // the host or a test through handOverDeviceToken or failRemoteNotificationRegistration.
    void registerForRemoteNotifications(unsigned types);
    bool isRegisteringForRemoteNotifications() const { return registering_; }
    unsigned enabledRemoteNotificationTypes() const { return enabledTypes_; }  // after a token; else none
    // The system's answer to a registration: false, and nothing told, when none is pending.
    bool handOverDeviceToken(const Bytes& token);
    bool failRemoteNotificationRegistration(const std::string& error);

    // Hands a remote notification (the message dictionary) to the running app; the completion, if any,
    // receives the delegate's fetch result. False, and nothing told, when the app is not running.
    bool receiveRemoteNotification(const Json& message,
                                   std::function<void(BackgroundFetchResult)> completion = nullptr);
    // A remote notification as the system brings it: to the running app, or, when none runs, into the
    // launch options of the next run (as when the user starts the app from the message).
    void deliverRemoteNotification(const Json& message);
    // Hands a URL opened from outside to the delegate: true when it handled it; false when not running.
    bool handOverURL(const std::string& url);

    // The lifecycle as the host or a test drives it. Each moves to its state sending the messages on the
    // way in the phone's order (entering the background from active resigns first; becoming active from
    // the background enters the foreground first); false when the app is not running or already there.
    bool resignActive();
    bool enterBackground();
    bool enterForeground();  // from the background only
    bool becomeActive();
    // Will-terminate, once, then the loop is asked to quit.
    bool terminate();

    // Forgets the delegate, the state and the badge (tests).
    void reset();

private:
    Application() = default;

    std::shared_ptr<AppDelegate> delegate_;
    MainLoop loop_;
    bool looping_ = false;
    bool running_ = false;
    ApplicationState state_ = ApplicationState::Inactive;
    int badgeNumber_ = 0;
    bool registering_ = false;
    unsigned requestedTypes_ = RemoteNotificationTypeNone;
    unsigned enabledTypes_ = RemoteNotificationTypeNone;
    Json launchMessage_;  // absent, or the message the next run starts from
};

}  // namespace platform
