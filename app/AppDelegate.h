#pragma once
#include "app/LaunchServices.h"
#include "app/ShareURLHandlers.h"
#include "platform/ui/application/AppDelegate.h"

#include <memory>
#include <string>

namespace platform {
class Window;
}

// The application's delegate: the launch in its fixed order, the returning share URLs and the push
// client's notices.
class AppDelegate : public platform::AppDelegate {
public:
    static constexpr double kLaunchHoldSeconds = 2.0;  // the launch picture stays up this long
    static constexpr const char* kPushTag = "tavrm";
    // The push client's notices on the default notification centre.
    static constexpr const char* kNetworkDidSetupNotification = "kNetworkDidSetupNotification";
    static constexpr const char* kNetworkDidCloseNotification = "kNetworkDidCloseNotification";
    static constexpr const char* kNetworkDidRegisterNotification = "kNetworkDidRegisterNotification";
    static constexpr const char* kNetworkDidLoginNotification = "kNetworkDidLoginNotification";
    static constexpr const char* kNetworkDidReceiveMessageNotification =
        "kNetworkDidReceiveMessageNotification";

    explicit AppDelegate(LaunchServices services = LaunchServices::platformServices(),
                         ShareURLHandlers shareHandlers = ShareURLHandlers::shareWrappers());
    ~AppDelegate() override;

    // Starts the outside clients, the position fix and the model's start-up work at once; the window
    // follows after the launch hold, then the push client and the map.
    bool applicationDidFinishLaunchingWithOptions(platform::Application&,
                                                  const platform::Json& options) override;
    bool applicationHandleOpenURL(platform::Application&, const std::string& url) override;
    // The system's token goes to the push client; a remote message is offered to the user, then handed on.
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(platform::Application&,
                                                                     const platform::Bytes& token) override;
    void applicationDidReceiveRemoteNotification(platform::Application&,
                                                 const platform::Json& message) override;
    // The picture cache's key list reaches its file before the app may be stopped.
    void applicationDidEnterBackground(platform::Application&) override;
    void applicationWillTerminate(platform::Application&) override;

    // A push message (from the platform, the push client or the launch options) for the user: one
    // question at a time whether to open the page it points to; one arriving meanwhile is dropped.
    virtual void handlePushUserInfo(const platform::Json& message);

    // A registered screen to open over the home page once the launch is through (`--open CLASS`).
    void openAfterLaunch(std::string className) { screenAfterLaunch_ = std::move(className); }

    std::shared_ptr<platform::Window> window;

private:
    void finishLaunching(const platform::Json& options);
    void observePushClient();

    LaunchServices services_;
    ShareURLHandlers shareHandlers_;
    std::string screenAfterLaunch_;
};
