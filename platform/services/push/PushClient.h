#pragma once
#include "platform/core/Bytes.h"
#include "platform/core/Json.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// The push service's client. It asks the system for a device token (the system answers on the next turn
// of the run loop with a token, or with the error a test or the host set), connects once started with
// the launch options, and tells the app about its connection and its own channel's messages through five
// notifications on the default notification centre. Remote notifications come through the application
// (Application::deliverRemoteNotification, the host's `push JSON`); the app hands them on to the client.
// Main thread only.
class PushClient {
public:
    static constexpr const char* kNetworkDidSetupNotification = "PushNetworkDidSetupNotification";
    static constexpr const char* kNetworkDidCloseNotification = "PushNetworkDidCloseNotification";
    static constexpr const char* kNetworkDidRegisterNotification = "PushNetworkDidRegisterNotification";
    static constexpr const char* kNetworkDidLoginNotification = "PushNetworkDidLoginNotification";
    static constexpr const char* kNetworkDidReceiveMessageNotification =
        "PushNetworkDidReceiveMessageNotification";

    using TagsAliasCallback =
        std::function<void(int resultCode, const std::set<std::string>& tags, const std::string& alias)>;

    static PushClient& shared();

    // Asks the application for a token of these kinds (RemoteNotificationType bits; the app asks for 7).
    static void registerForRemoteNotificationTypes(unsigned types);
    // Connects: set up, registered (once a token is in) and logged in, each told as its notification.
    static void setupWithOption(const Json& launchOptions);
    static void registerDeviceToken(const Bytes& token);
    static void handleRemoteNotification(const Json& message);
    // The callback, if any, gets result 0 with what was set, on a later turn of the run loop.
    static void setTags(std::set<std::string> tags, std::string alias, TagsAliasCallback callback = nullptr);

    // A message on the client's own channel: the message notification, with the message as user info.
    void receiveCustomMessage(const Json& message);
    // The connection drops: the close notification.
    void closeConnection();

    // What the system answers the next registration with: a token by default, else this error.
    void setRegistrationError(std::optional<std::string> error) { registrationError_ = std::move(error); }

    // What the client was given, for the host and tests.
    bool isStarted() const { return started_; }
    const Json& launchOptions() const { return launchOptions_; }
    const std::optional<std::string>& deviceToken() const { return deviceToken_; }  // lower-case hex
    const std::set<std::string>& tags() const { return tags_; }
    const std::string& alias() const { return alias_; }
    const std::vector<Json>& handledMessages() const { return handled_; }
    void reset();

private:
    PushClient() = default;
    void post(const char* name, Json userInfo = {});
    void answerRegistration();
    void logInIfReady();

    bool started_ = false;
    bool connected_ = false;  // from the turn after the start on
    bool loggedIn_ = false;
    Json launchOptions_;
    std::optional<std::string> deviceToken_;
    std::optional<std::string> registrationError_;
    std::set<std::string> tags_;
    std::string alias_;
    std::vector<Json> handled_;
};

}  // namespace platform
