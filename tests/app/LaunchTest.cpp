/*
 * Runs the application's start-up on the run loop's clock and checks what the delegate has done at
 * each moment. Lambdas stand in for the outside clients and write into one list of strings, so a
 * whole sequence of calls is compared at once. Each test builds a delegate from those lambdas,
 * hands it to Application::run, and does its work inside the main loop's turn. The delegate makes
 * its window when the launch hold ends, so a test must advance the loop before it looks at the
 * window. The application, the shell builders and the status bar are shared by the whole process
 * and are put back after each test.
 */
#include "app/AppDelegate.h"
#include "app/AppShell.h"
#include "app/MainAppHomePageView.h"
#include "model/EtyModal.h"
#include "model/GlobalObjEty.h"
#include "model/MyUIDevice.h"
#include "model/PersisctencesData.h"
#include "model/locationRaise.h"
#include "platform/core/Keychain.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/push/PushClient.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controller/LaunchScreen.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/view/StatusBar.h"
#include "platform/ui/view/Window.h"
#include "platform/ui/view/WindowStack.h"
#include "tests/support/TestFiles.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "ui/CommonController.h"

#include <algorithm>

using platform::Animator;
using platform::Application;
using platform::HeadlessHost;
using platform::Image;
using platform::Json;
using platform::LaunchOptionsRemoteNotificationKey;
using platform::MainLoop;
using platform::makeLaunchWindow;
using platform::NavigationController;
using platform::NotificationCenter;
using platform::PushClient;
using platform::RunLoop;
using platform::StatusBar;
using platform::StatusBarStyle;
using platform::View;
using platform::Window;
using platform::WindowStack;
using Strings = std::vector<std::string>;

namespace {

// The delegate with what it handed to the push-message handling noted.
class RecordingDelegate : public AppDelegate {
public:
    using AppDelegate::AppDelegate;
    // Both ways a push can come in, the launch options and the push client's notice, end in this
    // override. It only notes the message, so the app's own reaction does not run.
    void handlePushUserInfo(const Json& message) override { pushed.push_back(message); }
    std::vector<Json> pushed;
};

class LaunchTest : public testsupport::SampleCityTest {
protected:
    void SetUp() override {
        SampleCityTest::SetUp();
        // The shared modal outlives a test. Without the reset its tempMarkWin could still refer to
        // an earlier test's window, and the start-up test needs it expired until the hold ends.
        EtyModal::resetSharedModalForNewRun();
        installAppShell();
        // The pointer is kept because a test compares it with the key window to see that the
        // launch picture still shows during the hold.
        launchWindow = makeLaunchWindow();
        host = std::make_unique<HeadlessHost>(launchWindow);
    }
    void TearDown() override {
        // Start-up sends requests of its own. They are waited for before the application, the
        // shell and the host are taken down, so that no late answer arrives in between.
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        Application::shared().reset();
        GlobalObjEty::setShellBuilders({});
        // A launch leaves the bar shown and BlackOpaque, while the start-up test expects to find
        // it hidden before the hold ends.
        StatusBar::setHidden(true);
        StatusBar::setStyle(StatusBarStyle::Default);
        host.reset();
        SampleCityTest::TearDown();
    }

    // Outside clients that note each call, in order, in `services`.
    LaunchServices recordingServices(bool mapStarts = true) {
        // The lambdas capture `this`, so the fixture has to outlive the delegate that keeps them.
        // Each entry is a few fixed words followed by the part of the arguments worth comparing.
        return {
            .createSpeechUtility =
                [this](const std::string& parameters) { services.push_back("speech " + parameters); },
            .registerForRemoteNotificationTypes =
                [this](unsigned types) { services.push_back("push register " + std::to_string(types)); },
            .setupPushWithOptions = [this](const Json&) { services.push_back("push start"); },
            .setTagsAndAlias =
                [this](const std::set<std::string>& tags, const std::string& alias) {
                    // The set must hold at least one tag, since the first is dereferenced. The
                    // single tag "tavrm" with the device id as alias gives "push tag tavrm of 1,
                    // alias the device id"; another alias ends in "alias ?" and fails the
                    // comparison.
                    services.push_back(
                        "push tag " + *tags.begin() + " of " + std::to_string(tags.size()) +
                        (alias == MyUIDevice::uuidValue() ? ", alias the device id" : ", alias ?"));
                },
            .startMapManager =
                [this, mapStarts](const std::string& key) {
                    // Only the key's length is noted, so a key of 24 characters reads "map start
                    // 24". The returned flag lets a test choose whether the map manager appears to
                    // start.
                    services.push_back("map start " + std::to_string(key.size()));
                    return mapStarts;
                },
        };
    }

    // Runs the application; `whileRunning` is the main loop's turn, with the app launched.
    void runApp(const std::shared_ptr<AppDelegate>& delegate, const std::function<void()>& whileRunning,
                Json options = Json::object()) {
        Application::run(delegate, MainLoop{whileRunning, {}}, std::move(options));
    }

    bool registrationSent() const {
        // The requests are copied into a local first, so both iterators belong to the same list.
        // The whole list is searched because other start-up requests may come before or after the
        // registration.
        const auto requests = server().requests();
        return std::any_of(requests.begin(), requests.end(),
                           [](const auto& request) { return request.path == "device/deviceRegister"; });
    }

    Strings services;
    std::shared_ptr<Window> launchWindow;
    std::unique_ptr<HeadlessHost> host;
};

}  // namespace

TEST_F(LaunchTest, StepsRunInOrderAndTheWindowComesAfterTheTwoSecondHold) {
    auto delegate = std::make_shared<RecordingDelegate>(recordingServices());
    runApp(delegate, [&] {
        // At once: the speech client, the one-shot fix and the start-up work; the launch picture shows.
        EXPECT_EQ(services, (Strings{"speech appid=5a1f3c7e"}));
        EXPECT_TRUE(locationRaise::sharedObj().manage().isUpdatingLocation());
        // The registration travels to the test server, so it is waited for and not reached by
        // advancing the clock. The wait must leave the clock alone: the next two steps, 1.99 and
        // 0.01, have to add up to exactly the two seconds of the hold.
        EXPECT_TRUE(waitForMain([&] { return registrationSent(); }));
        EXPECT_EQ(WindowStack::shared().keyWindow(), launchWindow.get());
        EXPECT_TRUE(EtyModal::sharedModal().tempMarkWin.expired());
        EXPECT_TRUE(StatusBar::isHidden());

        RunLoop::main().advance(1.99);
        EXPECT_EQ(delegate->window, nullptr);
        RunLoop::main().advance(0.01);
        ASSERT_NE(delegate->window, nullptr);
        EXPECT_EQ(WindowStack::shared().keyWindow(), delegate->window.get());
        EXPECT_FALSE(delegate->window->isHidden());
        EXPECT_EQ(EtyModal::sharedModal().tempMarkWin.lock(), delegate->window);
        EXPECT_FALSE(StatusBar::isHidden());
        EXPECT_EQ(StatusBar::style(), StatusBarStyle::BlackOpaque);

        auto* navigation = dynamic_cast<NavigationController*>(delegate->window->rootViewController());
        ASSERT_NE(navigation, nullptr);
        EXPECT_TRUE(navigation->isNavigationBarHidden());
        ASSERT_EQ(navigation->viewControllers().size(), 1u);
        auto* home = dynamic_cast<CommonController*>(navigation->topViewController());
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->bar(), nullptr);
        EXPECT_EQ(home->getInnerComView(), GlobalObjEty::sharedHomePageView());

        // Before the hold the list held the speech entry alone, so the four entries after it
        // belong to the end of the hold. Comparing the full list also catches a call made twice or
        // out of order.
        EXPECT_EQ(services, (Strings{"speech appid=5a1f3c7e", "push register 7", "push start",
                                     "push tag tavrm of 1, alias the device id", "map start 24"}));
        EXPECT_TRUE(delegate->pushed.empty());
        // No intro image is stored: nothing covers the home page.
        EXPECT_EQ(delegate->window->subviews().size(), 1u);
        EXPECT_TRUE(host->shot(AppTest::home() / "launched.png"));
    });
}

TEST_F(LaunchTest, APushInTheLaunchOptionsIsHandedOverAndAMapThatFailsIsLogged) {
    // With false the map lambda reports a failed start, which sends the delegate down the branch
    // that logs.
    auto delegate = std::make_shared<RecordingDelegate>(recordingServices(false));
    Json message = Json::object();
    message.set("content", "道路施工");
    Json options = Json::object();
    options.set(LaunchOptionsRemoteNotificationKey, message);
    // The map is started while the loop advances inside runApp, so capturing has to begin before
    // the run.
    testing::internal::CaptureStderr();
    runApp(
        delegate, [&] { RunLoop::main().advance(AppDelegate::kLaunchHoldSeconds); }, options);
    const std::string logged = testing::internal::GetCapturedStderr();
    ASSERT_EQ(delegate->pushed.size(), 1u);
    EXPECT_EQ(*delegate->pushed[0]["content"].asString(), "道路施工");
    EXPECT_NE(logged.find("manager start failed!"), std::string::npos);
    // The failed start is still the last entry, so the delegate made no second attempt and called
    // no other client after it.
    EXPECT_EQ(services.back(), "map start 24");
}

TEST_F(LaunchTest, ThePushClientsNoticesReachTheDelegate) {
    auto delegate = std::make_shared<RecordingDelegate>(recordingServices());
    runApp(delegate, [&] {
        RunLoop::main().advance(AppDelegate::kLaunchHoldSeconds);
        auto& center = NotificationCenter::defaultCenter();
        testing::internal::CaptureStderr();
        center.post(PushClient::kNetworkDidSetupNotification);
        center.post(PushClient::kNetworkDidCloseNotification);
        center.post(PushClient::kNetworkDidRegisterNotification);
        center.post(PushClient::kNetworkDidLoginNotification);
        // Each notice must write one line, in the order posted. As the whole text is compared, any
        // other output to stderr during the four posts would fail this too.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "已连接\n未连接。。。\n已注册\n已登录\n");
        Json message = Json::object();
        message.set("content", "消息");
        center.post(PushClient::kNetworkDidReceiveMessageNotification, {}, message);
        ASSERT_EQ(delegate->pushed.size(), 1u);
        EXPECT_EQ(*delegate->pushed[0]["content"].asString(), "消息");
    });
}

TEST_F(LaunchTest, AStoredIntroImageFadesInOverTheLaunchPictureAndGoes) {
    // The image has to be stored before the run, because the cover is already there when the hold
    // ends.
    EtyModal::sharedModal().setIntroImage(
        Image::fromPixels(32, 57, std::vector<std::uint32_t>(32 * 57, 0xFFE0401Au)));
    auto delegate = std::make_shared<RecordingDelegate>(recordingServices());
    runApp(delegate, [&] {
        auto& loop = RunLoop::main();
        loop.advance(AppDelegate::kLaunchHoldSeconds);
        ASSERT_NE(delegate->window, nullptr);
        // The home page is one subview and the cover the other. The cover is last in the list,
        // which puts it in front.
        ASSERT_EQ(delegate->window->subviews().size(), 2u);
        auto cover = delegate->window->subviews().back();
        ASSERT_EQ(cover->subviews().size(), 1u);
        const View& intro = *cover->subviews().front();
        loop.advance(0.5);
        // The presentation value is the opacity shown at this moment of the animation. About 0.5
        // after half a second fits a fade that lasts one second.
        EXPECT_NEAR(Animator::shared().presentation(intro.layer()).opacity, 0.5, 0.1);
        EXPECT_TRUE(host->shot(AppTest::home() / "intro.png"));
        // Half a second has already passed, so this step reaches 4.0 seconds after the cover
        // appeared, when it must still be there. The last 0.5 brings it to 4.5, when it must be
        // gone.
        loop.advance(0.5 + 2.5 + 0.5);
        EXPECT_EQ(cover->superview(), delegate->window.get());
        loop.advance(0.5);
        EXPECT_EQ(cover->superview(), nullptr);
    });
}

// A damaged home may hold a file of any length in the place of any of the app's files. None is read (a
// read of 64 GB would end the app): the app starts as on a first run, and the server's device id is kept.
TEST_F(LaunchTest, AHomeWhoseFilesAreHugeStartsAsOnAFirstRun) {
    const auto documents = [](const std::string& name) { return PersisctencesData::createPath(name); };
    for (const auto& file :
         {platform::UserDefaults::filePath(), platform::Keychain::filePath(),
          documents(EtyModal::kIntroImageFileName), documents(EtyModal::kMapTipFileName),
          documents("kPersitencePathCCTV2_0.plist"), documents("kPersitencePathVersonCCTV2_0.plist"),
          documents("kPersitencePathSimPicMaps.plist"), documents("kPersitencePathVersonSimPicMaps.plist")})
        ASSERT_TRUE(testsupport::makeHugeFile(file)) << file;
    auto delegate = std::make_shared<RecordingDelegate>(recordingServices());
    runApp(delegate, [&] {
        EXPECT_TRUE(waitForMain([&] { return registrationSent(); }));
        // A request that was sent does not prove that its answer was handled. The id appears in
        // the user defaults only afterwards, hence the second wait.
        EXPECT_TRUE(waitForMain(
            [] { return platform::UserDefaults::standard().stringForKey("totaldeviceid").has_value(); }));
        RunLoop::main().advance(AppDelegate::kLaunchHoldSeconds);
        ASSERT_NE(delegate->window, nullptr);
        EXPECT_EQ(delegate->window->subviews().size(), 1u);  // no intro image covers the home page
        auto* navigation = dynamic_cast<NavigationController*>(delegate->window->rootViewController());
        ASSERT_NE(navigation, nullptr);
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
    });
}
