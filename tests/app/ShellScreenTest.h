#pragma once
#include "api/ApiRequest.h"
#include "app/AppShell.h"
#include "model/EtyModal.h"
#include "model/GlobalObjEty.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/ViewSearch.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "ui/CommonController.h"
#include "ui/CommonView.h"
#include "ui/QueryPopView.h"
#include "ui/ScreenRegistry.h"
#include "ui/ZelHudView.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace testsupport {

// The app's own shell (window, navigation controller, home page) on a screen of 568 or 480 points,
// against the sample city, with a host that taps it. Screens open by class name as the host opens them.
class ShellScreenTest : public SampleCityTest {
protected:
    void SetUp() override {
        SampleCityTest::SetUp();
        requestsBefore = ApiRequest::requestsInFlight();
        makeShell(568);
    }
    void TearDown() override {
        while (const auto alert = platform::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0);
        EXPECT_TRUE(waitForOwnRequests());
        platform::ProgressHUD::dismiss();
        ZelHudView::dismiss();  // the toast's window outlives the test
        host->settle();
        GlobalObjEty::setShellBuilders({});
        host.reset();
        platform::Screen::resetMainBounds();
        SampleCityTest::TearDown();
    }

    // A fresh shell on a screen of this height, showing the home page.
    void makeShell(double screenHeight) {
        host.reset();
        platform::Screen::setMainBounds({320, screenHeight});
        EtyModal::resetSharedModalForNewRun();
        installAppShell();
        host = std::make_unique<platform::HeadlessHost>(GlobalObjEty::sharedWin());
    }

    // The device's server id, which every upload carries.
    void registerDevice() {
        EtyModal::registerTotalDeviceid();
        ASSERT_TRUE(waitForMain([] { return EtyModal::getTotalDeviceID().has_value(); }));
        ASSERT_TRUE(waitForOwnRequests());
    }
    // Runs main-thread work until the requests this test made have ended. An earlier test whose
    // answers were dropped with its run loop leaves its requests counted, so they are not waited for.
    bool waitForOwnRequests() const {
        return waitForMain([this] { return ApiRequest::requestsInFlight() <= requestsBefore; });
    }

    // Opens the screen and waits out the push and the navigation guard.
    void open(const std::string& className) {
        ASSERT_TRUE(ScreenRegistry::shared().open(className)) << className;
        settleNavigation();
    }
    void settleNavigation() {
        host->settle();
        host->wait(0.6);
    }
    // Taps the front-most label or button showing the text; false when none shows it.
    bool tapText(const std::string& text) {
        const auto point = host->findText(text);
        if (!point) return false;
        host->tap(*point);
        settleNavigation();
        return true;
    }

    CommonView* topScreen() const {
        const auto navigation = GlobalObjEty::sharedNaviController();
        auto* controller = dynamic_cast<CommonController*>(navigation->topViewController());
        return controller ? controller->getInnerComView().get() : nullptr;
    }
    template <class T>
    T* topScreenAs() const {
        return dynamic_cast<T*>(topScreen());
    }
    std::string topTitle() const {
        CommonView* screen = topScreen();
        return screen ? screen->titleString() : std::string();
    }
    size_t depth() const { return GlobalObjEty::sharedNaviController()->viewControllers().size(); }

    // The message of the app's pop-up box showing now, empty when none shows.
    static std::string boxMessage() {
        QueryPopView* found = nullptr;
        for (const auto& child : GlobalObjEty::sharedWin()->subviews())
            if (auto* box = dynamic_cast<QueryPopView*>(child.get())) found = box;
        return found ? found->lbContent().text() : std::string();
    }

    // A picture of the screen for people to look at, when TRAFFIC_UI_SHOTS asks for one.
    void shotIfAsked(const std::string& name) const {
        if (std::getenv("TRAFFIC_UI_SHOTS")) {
            EXPECT_TRUE(host->shot(shotPath(name)));
        }
    }

    std::unique_ptr<platform::HeadlessHost> host;
    int requestsBefore = 0;
};

}  // namespace testsupport
