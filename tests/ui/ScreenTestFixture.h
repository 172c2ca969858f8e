#pragma once
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/view/View.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/AppWindowTest.h"
#include "tests/support/ViewSearch.h"
#include "ui/CommonController.h"
#include "ui/CommonView.h"
#include "ui/ZelHudView.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A screen that logs what reaches it: initComponents, right taps and tab choices.
class LoggingView : public CommonView {
public:
    LoggingView(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void initComponents() override { log_.push_back(name_ + ".init"); }
    void naviRightBtnClick() override { log_.push_back(name_ + ".right"); }
    void selectIndexChange(int index) override { log_.push_back(name_ + ".tab" + std::to_string(index)); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A window with a plain navigation controller rooted at a bar-less home screen, installed as the app
// shell so GlobalNaviAction reaches it, and a host to tap it.
class ScreenTest : public AppWindowTest<AppTest> {
protected:
    void SetUp() override {
        AppTest::SetUp();
        home = std::make_shared<LoggingView>("home", log);
        showAppWindow(home, 568);
    }
    void TearDown() override {
        ZelHudView::dismiss();  // the toast's window outlives the test: it fades out here, not in a later one
        host->settle();
        closeAppWindow();
        AppTest::TearDown();
    }

    // The centre of a view on the screen, where a finger taps it.
    static platform::Point centreOf(const platform::View& view) {
        if (platform::Window* window = view.window()) window->layoutIfNeeded();
        return centreOnScreen(view);
    }
    CommonController* topController() const {
        return dynamic_cast<CommonController*>(navigation->topViewController());
    }

    std::vector<std::string> log;
    std::shared_ptr<LoggingView> home;
};

}  // namespace testsupport
