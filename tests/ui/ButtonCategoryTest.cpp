/*
 * Tests the helper functions that give a button a package image, a title and a single click block.
 * One test reads the button's state back directly; the other places the button in the fixture's
 * window and compares real taps with clicks raised from code.
 */
#include "ui/ButtonCategory.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class ButtonCategoryTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window->makeKeyAndVisible();
    }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    TouchDriver driver;
};

}  // namespace

TEST_F(ButtonCategoryTest, ButtonMadeByImageNameShowsThatPackageImageWithItsTitle) {
    const auto button = createNewWithByImgName("NaviBack");
    ASSERT_NE(imageNamed("NaviBack"), nullptr);
    EXPECT_EQ(button->backgroundImage(ControlStateNormal), imageNamed("NaviBack"));
    setButtonTitle(*button, "查看");
    EXPECT_EQ(buttonTitle(*button), "查看");
    // An unknown name clears the NaviBack picture set before; it does not leave the old one
    // standing.
    setBackImgByImgName(*button, "no-such-picture");
    EXPECT_EQ(button->backgroundImage(ControlStateNormal), nullptr);
    setBackImg(*button, imageNamed("NaviRefresh"));
    EXPECT_EQ(button->currentBackgroundImage(), imageNamed("NaviRefresh"));
}

TEST_F(ButtonCategoryTest, OneTapRunsTheLatestClickBlockOnceAndCodeCanRaiseIt) {
    const auto button = createNewWithByImgName("NaviBack");
    button->setFrame(Rect::make(100, 200, 120, 44));
    window->addSubview(button);
    std::vector<std::string> log;
    EXPECT_FALSE(clickAction(*button));
    raiseClickEvent(*button);  // no block: nothing runs
    setClickAction(*button, [&] { log.push_back("first"); });
    setClickAction(*button, [&] { log.push_back("second"); });
    // The middle of the button: 100 + 120 / 2 and 200 + 44 / 2.
    driver.tap({160, 222});
    raiseClickEvent(*button);
    driver.tap({20, 20});  // beside the button
    // One entry comes from the tap and one from the raised event; the replaced first block adds
    // none.
    EXPECT_EQ(log, (std::vector<std::string>{"second", "second"}));
    EXPECT_TRUE(clickAction(*button));
}
