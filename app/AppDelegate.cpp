/*
 * Runs the application's launch in two phases and passes later system events on. The first phase
 * starts the work that needs no window and returns at once; a delayed call on the main run loop
 * then runs finishLaunching, which fetches the window and sets up push, the map and a requested
 * screen. Push messages from the launch options and from the push client's notices meet in
 * handlePushUserInfo. Entering the background and terminating both save the picture cache's list.
 */
#include "app/AppDelegate.h"

#include "app/MainAppHomePageView.h"
#include "model/AppKeys.h"
#include "model/EtyModal.h"
#include "model/GlobalObjEty.h"
#include "model/MyUIDevice.h"
#include "model/ZelCacheImage.h"
#include "model/locationRaise.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/services/push/PushClient.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/view/Window.h"
#include "share/ShareRegistration.h"
#include "ui/ScreenRegistry.h"

using platform::Json;

namespace {

constexpr unsigned kPushTypes = platform::RemoteNotificationTypeBadge |
                                platform::RemoteNotificationTypeSound | platform::RemoteNotificationTypeAlert;

// Shared by the launch and the destructor, so that the cancel matches what was scheduled.
const platform::DelayKey finishLaunchingKey(const ::AppDelegate* delegate) {
    return {delegate, "finishLaunching", ""};
}

}  // namespace

// "::" tells this delegate from platform::AppDelegate, which a source batched before this one may have
// brought in with "using namespace platform".
::AppDelegate::AppDelegate(LaunchServices services, ShareURLHandlers shareHandlers)
    : services_(std::move(services)), shareHandlers_(std::move(shareHandlers)) {}

::AppDelegate::~AppDelegate() {
    // The delayed launch and the message observer hold a bare this, so both must be withdrawn
    // before the delegate goes.
    platform::RunLoop::main().cancelPerform(finishLaunchingKey(this));
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

bool ::AppDelegate::applicationDidFinishLaunchingWithOptions(platform::Application&, const Json& options) {
    if (services_.createSpeechUtility)
        services_.createSpeechUtility(std::string("appid=") + AppKeys::kSpeechAppID);
    locationRaise::startRaise();
    EtyModal::initApp();
    ShareRegistration::registerShareWrappers();
    // The launch picture stays up while the run loop goes on: the position fix and the registration
    // already run meanwhile.
    platform::RunLoop::main().performAfterDelay(finishLaunchingKey(this), kLaunchHoldSeconds,
                                                [this, options] { finishLaunching(options); });
    return true;
}

// Works on the copy of the options held by the delayed call, as the launch callback has long
// returned by now.
void ::AppDelegate::finishLaunching(const Json& options) {
    window = GlobalObjEty::sharedWin();
    // The intro picture is shown only if there is one and the shared home page really is a
    // MainAppHomePageView; otherwise the launch just goes on.
    if (EtyModal::sharedModal().introImage()) {
        if (auto home = std::dynamic_pointer_cast<MainAppHomePageView>(GlobalObjEty::sharedHomePageView()))
            home->showIntroImage();
    }
    // The observers come before the push setup, so that notices posted during the setup already
    // find them.
    observePushClient();
    if (services_.registerForRemoteNotificationTypes)
        services_.registerForRemoteNotificationTypes(kPushTypes);
    if (services_.setupPushWithOptions) services_.setupPushWithOptions(options);
    // Without a device identifier the alias is an empty string, while the tag is still set.
    if (services_.setTagsAndAlias)
        services_.setTagsAndAlias({kPushTag}, MyUIDevice::uuidValue().value_or(""));
    // Handled only now, when the window has been fetched, because the message may put a question
    // to the user.
    if (const Json message = options[platform::LaunchOptionsRemoteNotificationKey]; message.isObject())
        handlePushUserInfo(message);
    // Unlike the push services above, a missing map starter counts as a failure and is logged; the
    // launch continues either way.
    if (!services_.startMapManager || !services_.startMapManager(AppKeys::kMapAccessKey))
        platform::logMessage("manager start failed!", platform::LogLevel::Error);
    if (!screenAfterLaunch_.empty() && !ScreenRegistry::shared().open(screenAfterLaunch_))
        platform::logMessage("no screen is registered as " + screenAfterLaunch_, platform::LogLevel::Error);
}

void ::AppDelegate::observePushClient() {
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::pair<const char*, const char*> notices[] = {
        {platform::PushClient::kNetworkDidSetupNotification, "已连接"},
        {platform::PushClient::kNetworkDidCloseNotification, "未连接。。。"},
        {platform::PushClient::kNetworkDidRegisterNotification, "已注册"},
        {platform::PushClient::kNetworkDidLoginNotification, "已登录"},
    };
    // The text is copied into each closure, which outlives the local array; the pointer stays
    // valid because it refers to a string literal.
    for (const auto& [name, text] : notices)
        center.addObserver(this, name,
                           [text = text](const platform::Notification&) { platform::logMessage(text); });
    center.addObserver(this, platform::PushClient::kNetworkDidReceiveMessageNotification,
                       [this](const platform::Notification& notice) { handlePushUserInfo(notice.userInfo); });
}

bool ::AppDelegate::applicationHandleOpenURL(platform::Application&, const std::string& url) {
    return shareHandlers_.route(url);
}

void ::AppDelegate::applicationDidEnterBackground(platform::Application&) {
    ZelCacheImage::sharedObj().saveListAction();
}

void ::AppDelegate::applicationWillTerminate(platform::Application&) {
    ZelCacheImage::sharedObj().saveListAction();
}
