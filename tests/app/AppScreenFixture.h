#pragma once
#include "app/AppShell.h"
#include "model/EtyModal.h"
#include "model/GlobalObjEty.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/view/Screen.h"
#include "platform/ui/view/StatusBar.h"
#include "platform/ui/view/Window.h"
#include "tests/support/ViewSearch.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "ui/ScreenRegistry.h"
#include "ui/ZelHudView.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

// The whole app on the sample city: the real shell and navigation, screens opened by class name.
class AppScreenTest : public SampleCityTest {
protected:
    void SetUp() override {
        SampleCityTest::SetUp();
        statusBarHidden_ = platform::StatusBar::isHidden();  // the main window shows it
        makeShell(568);
    }
    void TearDown() override {
        // What the home page and the screens asked finishes here, not in a later test's count.
        testsupport::HeldAnswers::releaseAll();
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        while (auto alert = platform::AlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(-1);
        platform::ProgressHUD::dismiss();
        GlobalObjEty::setShellBuilders({});
        host.reset();
        navigation.reset();
        platform::Screen::resetMainBounds();
        platform::StatusBar::setHidden(statusBarHidden_);
        SampleCityTest::TearDown();
    }

    // A fresh shell on a screen of this height, showing the home page.
    void makeShell(double screenHeight) {
        host.reset();
        platform::Screen::setMainBounds({320, screenHeight});
        EtyModal::resetSharedModalForNewRun();
        installAppShell();
        host = std::make_unique<platform::HeadlessHost>(GlobalObjEty::sharedWin());
        navigation = GlobalObjEty::sharedNaviController();
    }

    // Opens a registered screen and lets its transition end.
    void open(const std::string& className) {
        ASSERT_TRUE(ScreenRegistry::shared().open(className)) << className;
        host->settle();
    }
    // The device registered with the server, as the app does at start.
    void registerDevice() {
        EtyModal::registerTotalDeviceid();
        ASSERT_TRUE(waitForMain([] { return EtyModal::getTotalDeviceID().has_value(); }));
        ASSERT_TRUE(testsupport::waitUntilQuiet());
    }
    // Moves the clock past the navigation guard, so the next push goes through.
    void passNavigationGuard() { platform::RunLoop::main().advance(0.6); }
    bool tapText(const std::string& text) {
        GlobalObjEty::sharedWin()->layoutIfNeeded();
        const auto point = host->findText(text);
        return point && host->tap(*point);
    }
    bool tapView(const platform::View& view) {
        GlobalObjEty::sharedWin()->layoutIfNeeded();
        return host->tap(centreOnScreen(view));
    }
    // The message of the alert on screen, empty when none shows.
    static std::string alertMessage() {
        const auto alert = platform::AlertView::visibleAlert();
        return alert ? alert->message() : std::string();
    }
    [[nodiscard]] static bool alertArrives(const std::string& message) {
        return waitForMain([&] { return alertMessage() == message; });
    }
    // The text of the toast now showing (or shown last).
    static std::string toastText() {
        platform::RunLoop::main().runUntilIdle();
        return ZelHudView::sharedView()->stringLabel().text();
    }
    platform::ViewController* top() const { return navigation->topViewController(); }
    size_t depth() const { return navigation->viewControllers().size(); }

    bool shot(const std::string& name) const {
        GlobalObjEty::sharedWin()->layoutIfNeeded();
        return host->shot(shotPath(name));
    }

    std::unique_ptr<platform::HeadlessHost> host;
    std::shared_ptr<platform::NavigationController> navigation;

private:
    bool statusBarHidden_ = false;
};

}  // namespace testsupport
