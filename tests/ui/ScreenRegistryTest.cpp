/*
 * Opens screens by name, through the host script's open command and through shortcuts in the
 * model, and checks that they arrive on the navigation stack. A registered block pushes a logging
 * view, so the log tells which screen was built and the controller count tells whether it was
 * pushed, with the home screen counting as one.
 */
#include "model/EtyModal.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/application/HostScript.h"
#include "tests/ui/ScreenTestFixture.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"

#include <gtest/gtest.h>

namespace {

using testsupport::LoggingView;

class ScreenRegistryTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ScreenRegistry::addHostCommand();
        // The registry is shared, but this block writes to the log of the running test, so it is
        // of use only while that fixture lives.
        ScreenRegistry::shared().registerScreen("LoggingView", [this] {
            GlobalNaviAction::PushComView(std::make_shared<LoggingView>("opened", log));
        });
    }
};

TEST_F(ScreenRegistryTest, OpenPushesTheRegisteredScreenAndRefusesUnknownNames) {
    // run returns a failure if there is one, so false means the script succeeded.
    EXPECT_FALSE(platform::HostScript::run("open LoggingView\nsettle", *host));
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(log.back(), "opened.init");

    const auto failure = platform::HostScript::run("open NoSuchScreen", *host);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->message.find("NoSuchScreen"), std::string::npos);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(ScreenRegistryTest, NavigationShortcutsOpenTheirScreenOrSayItIsNotThereYet) {
    ScreenRegistry::shared().registerScreen("ItemFeedBackView", [this] {
        GlobalNaviAction::PushComView(std::make_shared<LoggingView>("feedback", log));
    });
    EtyModal::naviToFeedback();
    host->settle();
    EXPECT_EQ(log.back(), "feedback.init");

    EtyModal::naviToAnnouncement();  // no such screen in this build
    platform::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(host->findText("即将开放"));
    // Still home and feedback: the notice does not push a screen.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

}  // namespace
