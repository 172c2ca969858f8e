/*
 * Takes one shared application through launch, main loop and termination, and passes system events
 * to its delegate. run() launches, activates and then blocks in the loop; the other methods are
 * called meanwhile, from the loop or from the delegate's own messages. State is therefore changed
 * before the matching message goes out, so that a delegate calling back finds the new state.
 * Messages go through a local copy of the delegate pointer, which keeps the delegate alive until
 * its message returns.
 */
#include "platform/ui/application/Application.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/view/WindowStack.h"

namespace platform {

MainLoop MainLoop::runLoop() {
    return {[] { RunLoop::main().run(); }, [] { RunLoop::main().stop(); }};
}

Application& Application::shared() {
    static Application application;
    return application;
}

int Application::run(std::shared_ptr<AppDelegate> delegate, MainLoop loop, Json launchOptions) {
    Application& app = shared();
    // running_ alone is not enough: terminate() clears it while the loop is still on the call
    // stack, and looping_ stays set until the loop has returned.
    if (app.running_ || app.looping_) return 1;
    app.delegate_ = std::move(delegate);
    app.loop_ = std::move(loop);
    app.running_ = true;
    app.state_ = ApplicationState::Inactive;
    app.registering_ = false;
    app.requestedTypes_ = app.enabledTypes_ = RemoteNotificationTypeNone;
    if (!launchOptions.isObject()) launchOptions = Json::object();
    // A notification in the caller's own options wins over the stored one. The stored one is
    // cleared either way, so it reaches at most one launch.
    if (app.launchMessage_.isObject() && !launchOptions.contains(LaunchOptionsRemoteNotificationKey))
        launchOptions.set(LaunchOptionsRemoteNotificationKey, app.launchMessage_);
    app.launchMessage_ = Json();

    // Kept alive through the whole run, even if a message swaps or drops the delegate.
    const std::shared_ptr<AppDelegate> launched = app.delegate_;
    if (launched) launched->applicationDidFinishLaunchingWithOptions(app, launchOptions);
    // The delegate may have called terminate() while launching; then activation, the loop and the
    // second terminate() below are all skipped.
    if (app.running_) app.becomeActive();
    if (app.running_ && app.loop_.run) {
        const auto runLoop = app.loop_.run;  // a copy: a message may clear loop_ while it runs
        app.looping_ = true;
        runLoop();
        app.looping_ = false;
    }
    // Still running here means the loop returned by itself, so will-terminate has not been sent.
    if (app.running_) app.terminate();
    app.loop_ = {};
    return 0;
}

Window* Application::keyWindow() const {
    return WindowStack::shared().keyWindow();
}

// The enabled kinds change only with the answer: with 7 enabled, asking for 1 still reports 7
// until a token arrives.
void Application::registerForRemoteNotifications(unsigned types) {
    registering_ = true;
    requestedTypes_ = types;
}

bool Application::handOverDeviceToken(const Bytes& token) {
    if (!registering_) return false;
    // Cleared before the delegate is told, so a new registration made inside that message stays
    // pending instead of being wiped.
    registering_ = false;
    enabledTypes_ = requestedTypes_;
    if (const auto delegate = delegate_)
        delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, token);
    return true;
}

bool Application::failRemoteNotificationRegistration(const std::string& error) {
    if (!registering_) return false;
    registering_ = false;
    enabledTypes_ = RemoteNotificationTypeNone;
    if (const auto delegate = delegate_)
        delegate->applicationDidFailToRegisterForRemoteNotificationsWithError(*this, error);
    return true;
}

bool Application::receiveRemoteNotification(const Json& message,
                                            std::function<void(BackgroundFetchResult)> completion) {
    if (!running_) return false;
    if (const auto delegate = delegate_) {
        delegate->applicationDidReceiveRemoteNotificationFetchCompletionHandler(*this, message,
                                                                                std::move(completion));
    } else if (completion) {
        // Without a delegate the caller still gets its answer.
        completion(BackgroundFetchResult::NoData);
    }
    return true;
}

// Only the latest undelivered message is kept: of two that come before a launch, the second
// replaces the first.
void Application::deliverRemoteNotification(const Json& message) {
    if (!receiveRemoteNotification(message)) launchMessage_ = message;
}

bool Application::handOverURL(const std::string& url) {
    if (!running_) return false;
    const auto delegate = delegate_;
    return delegate && delegate->applicationHandleOpenURL(*this, url);
}

bool Application::resignActive() {
    if (!running_ || state_ != ApplicationState::Active) return false;
    state_ = ApplicationState::Inactive;
    if (const auto delegate = delegate_) delegate->applicationWillResignActive(*this);
    return true;
}

bool Application::enterBackground() {
    if (!running_ || state_ == ApplicationState::Background) return false;
    // From Active this sends will-resign-active and leaves the state Inactive. That message may
    // terminate or reactivate the app, so the state is checked again before going on to
    // Background; the result is true even if the move stops there.
    if (state_ == ApplicationState::Active) resignActive();
    if (!running_ || state_ != ApplicationState::Inactive) return true;  // a message moved it elsewhere
    state_ = ApplicationState::Background;
    if (const auto delegate = delegate_) delegate->applicationDidEnterBackground(*this);
    return true;
}

bool Application::enterForeground() {
    if (!running_ || state_ != ApplicationState::Background) return false;
    state_ = ApplicationState::Inactive;
    if (const auto delegate = delegate_) delegate->applicationWillEnterForeground(*this);
    return true;
}

bool Application::becomeActive() {
    if (!running_ || state_ == ApplicationState::Active) return false;
    // From Background this passes through Inactive with will-enter-foreground, then
    // did-become-active follows below, unless the first message moved the app elsewhere.
    if (state_ == ApplicationState::Background) enterForeground();
    if (!running_ || state_ != ApplicationState::Inactive) return true;  // a message moved it elsewhere
    state_ = ApplicationState::Active;
    if (const auto delegate = delegate_) delegate->applicationDidBecomeActive(*this);
    return true;
}

bool Application::terminate() {
    if (!running_) return false;
    // Cleared first, so a terminate() called from inside will-terminate returns false and the
    // message is not sent twice.
    running_ = false;
    if (const auto delegate = delegate_) delegate->applicationWillTerminate(*this);
    // Quit is asked only while the loop runs. A terminate() during launch needs none, because
    // run() then never starts the loop.
    if (looping_ && loop_.quit) loop_.quit();
    return true;
}

void Application::reset() {
    delegate_.reset();
    loop_ = {};
    looping_ = false;
    running_ = false;
    state_ = ApplicationState::Inactive;
    badgeNumber_ = 0;
    registering_ = false;
    requestedTypes_ = enabledTypes_ = RemoteNotificationTypeNone;
    launchMessage_ = Json();
}

}  // namespace platform
