/*
 * Attaches tap and swipe blocks to a plain view and triggers them by simulated touches or by
 * direct calls. Each kind of gesture keeps one recognizer and one stored block on the view, so
 * setting a block again replaces the old one and adds no recognizer. The logs record which block
 * ran and whether it was handed a recognizer, which tells a real touch from a call made in code.
 */
#include "ui/ViewCategory.h"

#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Window.h"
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
    // Interaction is turned off first to show that setting a tap action turns it on; without that
    // the view would get no touches.
    view->setUserInteractionEnabled(false);
    setTapAction(*view, [&](GestureRecognizer* recognizer) {
        // The entry is "tap" only when the recognizer passed in belongs to this very view.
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

TEST_F(ViewCategoryTest, TapRaisedFromCodeRunsTheStoredBlockWithoutARecognizer) {
    EXPECT_FALSE(tapAction(*view));
    raiseTapActionDirection(*view);  // nothing stored: nothing to run
    std::vector<bool> hadRecognizer;
    setTapAction(*view,
                 [&](GestureRecognizer* recognizer) { hadRecognizer.push_back(recognizer != nullptr); });
    raiseTapActionDirection(*view);
    driver.tap({160, 250});
    ASSERT_TRUE(tapAction(*view));
    tapAction (*view)(nullptr);
    // The entries follow the three ways in: raised from code gives no recognizer, a real tap gives
    // one, and calling the stored block with null gives none.
    EXPECT_EQ(hadRecognizer, (std::vector<bool>{false, true, false}));
}

TEST_F(ViewCategoryTest, EachSwipeDirectionRunsOnlyItsOwnBlockThroughOneRecognizerPerDirection) {
    std::vector<std::string> log;
    const auto logAs = [&](std::string name) {
        // The name is copied, because logAs's parameter is gone by the time a swipe calls the
        // block. The log is taken by reference so that every block writes to the same one.
        return [&log, name](GestureRecognizer* recognizer) {
            log.push_back(recognizer ? name : "no recognizer");
        };
    };
    view->setUserInteractionEnabled(false);
    // This block is overwritten by the next line, so its name must never reach the log, and five
    // settings leave four recognizers.
    setSwipeLeftAction(*view, logAs("replaced"));
    setSwipeLeftAction(*view, logAs("left"));
    setSwipeRightAction(*view, logAs("right"));
    setSwipeUpAction(*view, logAs("up"));
    setSwipeDownAction(*view, logAs("down"));
    EXPECT_TRUE(view->isUserInteractionEnabled());
    EXPECT_EQ(view->gestureRecognizers().size(), 4u);

    struct Case {
        Point from, to;
    };  // the view spans x 40..280, y 200..300
    // Each drag starts and ends inside the view, covering 210 points sideways or 90 up and down in
    // 0.2 s.
    const Case swipes[] = {
        {{270, 250}, {60, 250}}, {{60, 250}, {270, 250}}, {{160, 295}, {160, 205}}, {{160, 205}, {160, 295}}};
    for (const auto& swipe : swipes) driver.drag(swipe.from, swipe.to, 0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"left", "right", "up", "down"}));

    log.clear();
    for (const auto& getter : {swipeLeftAction, swipeRightAction, swipeUpAction, swipeDownAction}) {
        ASSERT_TRUE(getter(*view));
        getter (*view)(nullptr);
    }
    EXPECT_EQ(log, std::vector<std::string>(4, "no recognizer"));
    // A view on which no swipe was set yields an empty function.
    EXPECT_FALSE(swipeLeftAction(View()));
}

TEST_F(ViewCategoryTest, TapAndSwipeActionsLiveSideBySide) {
    std::vector<std::string> log;
    setTapActionDirect(*view, [&] { log.push_back("first tap"); });
    setSwipeRightAction(*view, [&](GestureRecognizer*) { log.push_back("swipe"); });
    setTapActionDirect(*view, [&] { log.push_back("tap"); });
    EXPECT_EQ(view->gestureRecognizers().size(), 2u);
    // The drag must log the swipe alone and the tap only the second tap block, so neither gesture
    // sets off the other and replacing the tap leaves the swipe in place.
    driver.drag({60, 250}, {270, 250}, 0.2);
    driver.tap({160, 250});
    EXPECT_EQ(log, (std::vector<std::string>{"swipe", "tap"}));
}
