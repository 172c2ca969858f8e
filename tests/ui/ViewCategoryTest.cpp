#include "ui/ViewCategory.h"

#include "platform/ui/TouchDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTestFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class ViewCategoryTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window->addSubview(view);
        window->makeKeyAndVisible();
    }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<View> view = std::make_shared<View>(Rect::make(40, 200, 240, 100));
    TouchDriver driver;
};

}  // namespace

TEST_F(ViewCategoryTest, OneTapRecognizerCarriesWhicheverActionWasSetLast) {
    std::vector<std::string> log;
    view->setUserInteractionEnabled(false);
    setTapAction(*view, [&](GestureRecognizer* recognizer) {
        log.push_back(recognizer && recognizer->view() == view.get() ? "tap" : "no recognizer");
    });
    EXPECT_TRUE(view->isUserInteractionEnabled());
    driver.tap({160, 250});
    setTapActionDirect(*view, [&] { log.push_back("direct"); });
    driver.tap({160, 250});
    driver.tap({10, 20});  // outside the view
    EXPECT_EQ(log, (std::vector<std::string>{"tap", "direct"}));
    EXPECT_EQ(view->gestureRecognizers().size(), 1u);
}
