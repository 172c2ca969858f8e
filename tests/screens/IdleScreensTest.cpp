#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/controller/NavigationController.h"
#include "platform/ui/text/FirstResponder.h"
#include "platform/ui/text/TextInputView.h"
#include "tests/app/ShellScreenTest.h"
#include "tests/support/QuietNetwork.h"
#include "ui/ScreenRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace platform;

namespace {

constexpr const char* kHomePage = "the home page";

// What moves by itself on a screen that is left alone, so that it draws frames.
const std::map<std::string, std::string> kMovesByItself = {
    {kHomePage, "its adverts turn"},
    {"ItemTempView", "its events roll up in turn"},
};

// Left alone once its loads have come, a screen draws no frame unless something on it moves by itself:
// a text field being edited blinks its caret, and a few screens move by design.
class IdleScreensTest : public testsupport::ShellScreenTest {
protected:
    static constexpr double kSettleSeconds = 5;  // a toast that came with the load has gone
    static constexpr double kLeftAloneSeconds = 10;

    void settleLoads(const std::string& name) {
        ASSERT_TRUE(testsupport::waitUntilQuiet()) << name;
        host->wait(kSettleSeconds);
        ASSERT_TRUE(testsupport::waitUntilQuiet()) << name;
    }

    std::uint64_t framesLeftAlone() {
        const auto before = host->framesDrawn();
        host->setDrawsFrames(true);
        host->wait(kLeftAloneSeconds);
        host->setDrawsFrames(false);
        return host->framesDrawn() - before;
    }

    void expectStillUnlessItMoves(const std::string& name) {
        const auto frames = framesLeftAlone();
        const TextInputView* editing = FirstResponder::current();
        const bool blinks = editing && editing->window();
        const auto moves = kMovesByItself.find(name);
        if (moves != kMovesByItself.end()) {
            EXPECT_GT(frames, 0u) << name << ": " << moves->second;
        } else if (blinks) {
            EXPECT_LE(frames, std::uint64_t(kLeftAloneSeconds / TextInputView::kCaretBlinkInterval))
                << name << ": more than its caret's blinks";
        } else {
            EXPECT_EQ(frames, 0u) << name;
        }
    }

    void closeScreens() {
        if (navigation->presentedViewController())
            navigation->presentedViewController()->dismissViewController(false);
        navigation->popToRootViewController(false);
        settleNavigation();
    }
};

TEST_F(IdleScreensTest, EveryScreenLeftAloneDrawsNothingUnlessItMovesByItself) {
    settleLoads(kHomePage);
    expectStillUnlessItMoves(kHomePage);
    for (const std::string& name : ScreenRegistry::shared().classNames()) {
        open(name);
        settleLoads(name);
        expectStillUnlessItMoves(name);
        closeScreens();
    }
    settleLoads(kHomePage);
    expectStillUnlessItMoves(kHomePage);
}

}  // namespace
