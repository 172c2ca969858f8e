/*
 * Plays the push service inside the process: it makes a device token, goes through connecting and
 * logging in, and reports each stage through the notification center. Setup and token registration
 * may come in either order, and login follows once both are there. Registration answers, the
 * connection and tag callbacks run as tasks posted to the main run loop, not inside the call that
 * asked for them. One shared client holds all the state.
 */
#include "platform/services/push/PushClient.h"

#include "platform/core/AppHome.h"
#include "platform/core/Hash.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/application/Application.h"

namespace platform {

namespace {

std::string hexOf(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : bytes) {
        // High half first, so the byte 0xAF becomes "af".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

// The system's token is the same for one installation of the app: made from where its home is.
Bytes tokenOfThisDevice() {
    // The 40 hex digits of the SHA-1 become 20 bytes, two digits to a byte; the same home path
    // gives the same token again.
    const std::string digest = sha1Hex(AppHome::root().string());
    Bytes token;
    for (size_t index = 0; index + 1 < digest.size(); index += 2)
        token.push_back(std::uint8_t(std::stoi(digest.substr(index, 2), nullptr, 16)));
    return token;
}

}  // namespace

PushClient& PushClient::shared() {
    static PushClient client;
    return client;
}

void PushClient::registerForRemoteNotificationTypes(unsigned types) {
    Application::shared().registerForRemoteNotifications(types);
    RunLoop::main().post([] { shared().answerRegistration(); });
}

void PushClient::answerRegistration() {
    Application& application = Application::shared();
    if (registrationError_) {
        application.failRemoteNotificationRegistration(*registrationError_);
    } else {
        application.handOverDeviceToken(tokenOfThisDevice());
    }
}

void PushClient::setupWithOption(const Json& launchOptions) {
    PushClient& client = shared();
    client.launchOptions_ = launchOptions;
    // A repeated setup replaces the launch options but does not connect a second time.
    if (client.started_) return;
    client.started_ = true;
    RunLoop::main().post([] {
        PushClient& connecting = shared();
        // The state may have changed while the task waited: a reset clears started_, and an
        // earlier task may already have connected.
        if (!connecting.started_ || connecting.connected_) return;
        connecting.connected_ = true;
        connecting.post(kNetworkDidSetupNotification);
        connecting.logInIfReady();
    });
}

void PushClient::registerDeviceToken(const Bytes& token) {
    shared().deviceToken_ = hexOf(token);
    shared().logInIfReady();
}

// The service knows a device once it has its token and a connection.
void PushClient::logInIfReady() {
    // Called from both the connection and the token side; whichever comes last gets through, and
    // loggedIn_ keeps a later token from announcing a login again.
    if (!connected_ || !deviceToken_ || loggedIn_) return;
    loggedIn_ = true;
    post(kNetworkDidRegisterNotification, Json::object({{"RegistrationID", *deviceToken_}}));
    post(kNetworkDidLoginNotification);
}

void PushClient::handleRemoteNotification(const Json& message) {
    shared().handled_.push_back(message);
}

void PushClient::setTags(std::set<std::string> tags, std::string alias, TagsAliasCallback callback) {
    PushClient& client = shared();
    client.tags_ = std::move(tags);
    client.alias_ = std::move(alias);
    if (!callback) return;
    // The callback gets the tags and alias as they were at this call, even if another call
    // replaces them before it runs.
    RunLoop::main().post([callback = std::move(callback), tags = client.tags_, alias = client.alias_] {
        callback(0, tags, alias);
    });
}

void PushClient::receiveCustomMessage(const Json& message) {
    post(kNetworkDidReceiveMessageNotification, message);
}

void PushClient::closeConnection() {
    if (!connected_) return;
    // The device token stays, so a later setup logs in again without a new registration.
    started_ = connected_ = loggedIn_ = false;
    post(kNetworkDidCloseNotification);
}

void PushClient::post(const char* name, Json userInfo) {
    NotificationCenter::defaultCenter().post(name, {}, std::move(userInfo));
}

void PushClient::reset() {
    *this = PushClient();
}

}  // namespace platform
