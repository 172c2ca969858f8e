#pragma once
#include "platform/core/Bytes.h"
#include "platform/core/Json.h"

#include <functional>
#include <string>

namespace platform {

class Application;

// What a remote-notification fetch found, told to the completion the delegate is handed.
enum class BackgroundFetchResult { NewData, NoData, Failed };

// The application's delegate: the app subclasses it and hands it to Application::run. Every message has
// a default that does nothing (or answers as the phone does when the app leaves it out); all of them come
// on the main thread.
class AppDelegate {
public:
    virtual ~AppDelegate() = default;

    // Launch: the options are an object, empty for a plain start, with a remote notification under
    // LaunchOptionsRemoteNotificationKey when the app was started from one. The answer is not used.
    virtual bool applicationDidFinishLaunchingWithOptions(Application&, const Json& /*launchOptions*/) {
        return true;
    }

    // A URL opened from outside (a share or login return from another app): true when the app handled it.
    virtual bool applicationHandleOpenURL(Application&, const std::string& /*url*/) { return false; }

    // The answer to Application::registerForRemoteNotifications: the device token, or why it failed.
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                                             const Bytes& /*token*/) {}
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application&,
                                                                             const std::string& /*error*/) {}

    // A remote notification arrived while the app runs. The application sends the form with a completion;
    // by default it passes the message to the plain form and completes with "no new data".
    virtual void applicationDidReceiveRemoteNotification(Application&, const Json& /*message*/) {}
    virtual void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
        Application& application, const Json& message,
        std::function<void(BackgroundFetchResult)> completion) {
        applicationDidReceiveRemoteNotification(application, message);
        if (completion) completion(BackgroundFetchResult::NoData);
    }

    // The lifecycle, in the phone's order: resign active, enter background, (later) enter foreground,
    // become active; terminate once at the end.
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillTerminate(Application&) {}

protected:
    AppDelegate() = default;  // only subclasses are delegates
};

}  // namespace platform
