/*
 * Checks an activity indicator, a page control and a switch through their state, their geometry
 * and the events they send. Where touches matter, the control is added to the fixture's key
 * window, `record` hooks its events, and the driver's taps come back as entries in a shared log
 * that is compared as a whole, so order and absence count too. Tests of state and geometry alone
 * build the control on the stack and read it directly. Animation is stepped by advancing the main
 * run loop by hand.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

class SmallControlsTest : public testsupport::AppTest {
protected:
    // The base fixture is set up first, before any window is made.
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
    }

    // Logs each value-changed and touch-up-inside of the control as "value <n>" and "up".
    void record(Control& control, std::function<int()> value) {
        // `value` is called when the event fires, so the log holds the state the control has by
        // then, not the one at registration.
        control.addTarget(this, ControlEventValueChanged,
                          [this, value](Control&) { log.push_back("value " + std::to_string(value())); });
        control.addTarget(this, ControlEventTouchUpInside, [this](Control&) { log.push_back("up"); });
    }

    std::shared_ptr<Window> window;
    TouchDriver driver;
    // Entries pile up in order of arrival; a test clears them before a phase that must log
    // nothing.
    Strings log;
};

TEST_F(SmallControlsTest, AnIndicatorHidesWhileStoppedAndTurnsOnTheClock) {
    ActivityIndicatorView large(ActivityIndicatorStyle::WhiteLarge);
    ActivityIndicatorView grey(Rect::make(10, 10, 24, 24), ActivityIndicatorStyle::Gray);
    // With a style alone the indicator takes its size from the style; a frame passed in is kept as
    // given.
    EXPECT_EQ(large.frame().size, (Size{37, 37}));
    EXPECT_EQ(grey.frame(), Rect::make(10, 10, 24, 24));
    EXPECT_EQ(grey.color(), Color::white(0.5, 1));
    EXPECT_EQ(large.color(), Color::white(1, 1));
    EXPECT_TRUE(grey.isHidden());  // a new one is stopped

    grey.startAnimating();
    EXPECT_TRUE(grey.isAnimating());
    EXPECT_FALSE(grey.isHidden());
    // A turn takes one second, so a quarter of it brings the lead to spoke 3, a quarter of twelve.
    RunLoop::main().advance(0.25);
    EXPECT_EQ(grey.leadingSpoke(), 3);
    RunLoop::main().advance(1.0);
    EXPECT_EQ(grey.leadingSpoke(), 3);  // a whole turn later

    grey.stopAnimating();
    EXPECT_TRUE(grey.isHidden());
    EXPECT_EQ(grey.leadingSpoke(), 0);

    // Clearing the flag shows an already stopped indicator at once, without waiting for the next
    // start or stop.
    grey.setHidesWhenStopped(false);
    EXPECT_FALSE(grey.isHidden());
    grey.startAnimating();
    grey.stopAnimating();
    EXPECT_FALSE(grey.isHidden());
}

TEST_F(SmallControlsTest, APageControlTurnsOnePageTowardsTheTappedHalf) {
    auto dots = std::make_shared<PageControl>(Rect::make(0, 100, 320, 36));
    window->addSubview(dots);
    dots->setNumberOfPages(3);
    record(*dots, [&] { return dots->currentPage(); });

    // The control spans x 0 to 320, so its halves meet at 160; y 118 is its mid-height.
    const Point left{60, 118};
    const Point right{260, 118};
    // The page goes 0, 1, 2, stays 2, then 1, 0, stays 0. The two taps that change nothing still
    // log "up", and a change logs its value before the "up".
    for (Point p : {right, right, right, left, left, left}) driver.tap(p);
    // At the last page a right tap changes nothing and at the first a left tap neither.
    EXPECT_EQ(log, (Strings{"value 1", "up", "value 2", "up", "up", "value 1", "up", "value 0", "up", "up"}));

    log.clear();
    dots->setEnabled(false);
    driver.tap(right);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dots->currentPage(), 0);
}

TEST_F(SmallControlsTest, APageControlKeepsItsPageWithinThePagesAndCentresItsDots) {
    PageControl dots(Rect::make(0, 0, 100, 36));
    dots.setNumberOfPages(4);
    dots.setCurrentPage(9);
    EXPECT_EQ(dots.currentPage(), 3);
    // Shrinking the count pulls the current page along: page 3 of four becomes 1, the last of two.
    dots.setNumberOfPages(2);
    EXPECT_EQ(dots.currentPage(), 1);
    dots.setCurrentPage(-1);
    EXPECT_EQ(dots.currentPage(), 0);
    dots.setNumberOfPages(-5);
    EXPECT_EQ(dots.numberOfPages(), 0);
    EXPECT_TRUE(dots.dotRects().empty());

    dots.setNumberOfPages(3);  // 7-point dots on a 16-point pitch: 39 points across
    dots.setCurrentPage(1);
    // The row is centred both ways: (100 - 39) / 2 = 30.5 across and (36 - 7) / 2 = 14.5 down,
    // each next dot 16 further right.
    EXPECT_EQ(dots.dotRects(), (std::vector<Rect>{Rect::make(30.5, 14.5, 7, 7), Rect::make(46.5, 14.5, 7, 7),
                                                  Rect::make(62.5, 14.5, 7, 7)}));
    EXPECT_EQ(dots.dotColor(1), dots.currentPageIndicatorTintColor());
    EXPECT_EQ(dots.dotColor(0), dots.pageIndicatorTintColor());
    EXPECT_EQ(PageControl::sizeForNumberOfPages(3), (Size{39, 36}));

    dots.setNumberOfPages(1);
    EXPECT_EQ(dots.dotRects().size(), 1u);
    dots.setHidesForSinglePage(true);
    EXPECT_TRUE(dots.dotRects().empty());
}

// However many pages, the row shows as many dots as for kMostDots pages, a window that keeps the current
// page in its middle except near either end, and a tap still turns one page.
TEST_F(SmallControlsTest, APageControlOfTwentyThousandPagesShowsAWindowOfDots) {
    auto dots = std::make_shared<PageControl>(Rect::make(0, 100, 320, 36));
    window->addSubview(dots);
    dots->setNumberOfPages(20000);
    EXPECT_EQ(PageControl::sizeForNumberOfPages(20000),
              PageControl::sizeForNumberOfPages(PageControl::kMostDots));
    EXPECT_EQ(dots->dotRects().size(), size_t(PageControl::kMostDots));
    EXPECT_EQ(dots->firstShownPage(), 0);
    dots->setCurrentPage(5000);
    EXPECT_EQ(dots->firstShownPage(), 5000 - PageControl::kMostDots / 2);
    driver.tap({260, 118});
    EXPECT_EQ(dots->currentPage(), 5001);
    dots->setCurrentPage(19999);
    // Near the end the window stops at the last page instead of centring on it.
    EXPECT_EQ(dots->firstShownPage(), 20000 - PageControl::kMostDots);
    // `dotColor` takes a page number, not a place among the shown dots.
    EXPECT_EQ(dots->dotColor(19999), dots->currentPageIndicatorTintColor());
}

TEST_F(SmallControlsTest, ASwitchFlipsOnEachTapButNotWhenSetInCode) {
    auto toggle = std::make_shared<Switch>(Rect::make(200, 100, 300, 300));
    window->addSubview(toggle);
    // The origin is kept, but the 300 by 300 size gives way to the switch's own 51 by 31.
    EXPECT_EQ(toggle->frame(), Rect::make(200, 100, 51, 31));
    record(*toggle, [&] { return int(toggle->isOn()); });

    EXPECT_EQ(toggle->thumbRect(), Rect::make(0, 0, 31, 31));
    driver.tap({225, 115});
    EXPECT_TRUE(toggle->isOn());
    // The thumb, in the switch's own coordinates, rests against the right edge when on: 51 - 31 =
    // 20.
    EXPECT_EQ(toggle->thumbRect(), Rect::make(20, 0, 31, 31));
    driver.tap({225, 115});
    driver.drag({225, 115}, {225, 400}, 0.3);  // dragged far off: no change
    EXPECT_EQ(log, (Strings{"value 1", "up", "value 0", "up"}));

    log.clear();
    toggle->setOn(true, true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(log.empty());
}

}  // namespace
