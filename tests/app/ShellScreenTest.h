#pragma once
#include "model/GlobalObjEty.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/view/Window.h"
#include "tests/app/AppScreenFixture.h"
#include "ui/CommonController.h"
#include "ui/CommonView.h"
#include "ui/QueryPopView.h"
#include "ui/ScreenRegistry.h"
#include "ui/ZelHudView.h"

#include <cstdlib>
#include <string>

namespace testsupport {

// The app's own shell on a screen of 568 or 480 points, where opening a screen and tapping a text also
// wait out the push and the navigation guard, and a test ends with its alerts answered by their first
// button and its toast gone.
class ShellScreenTest : public AppScreenTest {
protected:
    void TearDown() override {
        while (const auto alert = platform::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0);
        ZelHudView::dismiss();  // the toast's window outlives the test
        host->settle();
        AppScreenTest::TearDown();
    }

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
        auto* controller = dynamic_cast<CommonController*>(top());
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
};

}  // namespace testsupport
