/*
 * Drives a horizontally scrolling row of titled tabs, in two classes that share a base, through
 * taps, drags and direct calls on a virtual clock. A test adds a strip to the window, taps a tab
 * where it is currently scrolled to, and waits for the motion to end before reading frames and
 * offsets. Delegate calls from both classes go into one log, so their order can be compared too.
 * Building a strip that has titles already reports tab 0, which is why the expected logs begin
 * with that entry.
 */
#include "model/GlobalFunction.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "ui/ComTab2.h"
#include "ui/ComTab3.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Serves as delegate for both classes; the prefix tells which of them reported, so tab 3 of a
// ComTab2 is logged as "2:3".
class SelectionLog : public ComTab2Delegate, public ComTab3Delegate {
public:
    void ComTab2SelectedChanged(std::int64_t index) override {
        events.push_back("2:" + std::to_string(index));
    }
    void ComTab3SelectedChanged(std::int64_t index) override {
        events.push_back("3:" + std::to_string(index));
    }
    std::vector<std::string> events;
};

const std::vector<std::string> kSixTitles{"路况", "事件", "施工", "新闻", "微博", "播报"};
const std::vector<std::string> kFiveTitles{"交管新闻", "整点播报", "突发事件", "交警微博", "计划事件"};
const Color kWhite{1, 1, 1, 1};
// The strip spans y 64 to 98, so the drags in these tests run along its middle at y 81.
constexpr Rect kFrame = {{0, 64}, {320, 34}};

Color rgb(double r, double g, double b) {
    return GlobalFunction::getColorFromR(r, g, b);
}

// A strip across the top of the content, under the navigation bar, driven by taps on the host.
class ScrollingTabStripTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        host = std::make_unique<HeadlessHost>(window);
    }

    // Hands the strip back with its concrete type, so a test can create it, show it and keep it in
    // one statement.
    template <class Strip>
    std::shared_ptr<Strip> add(std::shared_ptr<Strip> strip) {
        window->addSubview(strip);
        return strip;
    }
    // The centre of a tab on the screen, where it is scrolled to now.
    static Point tabCentre(const ScrollingTabStrip& strip, int index) {
        // Takes the tab's centre in the scrolled content, subtracts the offset and adds the
        // scroller's left edge. With 80-point tabs and an offset of 80, tab 3 is at 80 * 3.5 - 80
        // = 200. The strip's frame is used as screen coordinates, which holds for a strip placed
        // directly in the window.
        const Rect scroll = strip.topScroll()->frame();
        const double x =
            scroll.minX() + strip.tabPerWidth() * (index + 0.5) - strip.topScroll()->contentOffset().x;
        return {strip.frame().minX() + x, strip.frame().midY()};
    }
    // A failed assertion leaves only this helper and the test carries on, so the message names the
    // index. It also waits for all motion to end; a test that looks at the middle of a slide has
    // to tap the host itself.
    void tapTab(const ScrollingTabStrip& strip, int index) {
        ASSERT_TRUE(host->tap(tabCentre(strip, index))) << index;
        finish();
    }
    // Long enough for every slide, scroll and bounce to end.
    void finish() { host->wait(2); }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::unique_ptr<HeadlessHost> host;
    SelectionLog log;
};

}  // namespace

TEST_F(ScrollingTabStripTest, SixTitlesWithFourVisibleMakeEightyPointTabsThatFollowTheSelection) {
    auto strip = add(std::make_shared<ComTab2>(kFrame, kSixTitles, &log));
    strip->setAutoScrollTop(true);
    // tabCount is the number of tabs visible at once, not the number of titles. 320 / 4 gives 80
    // points each, and six of them make a content width of 480.
    EXPECT_EQ(strip->tabCount(), 4);
    EXPECT_FLOAT_EQ(strip->tabPerWidth(), 80);
    EXPECT_EQ(strip->topScroll()->contentSize(), (Size{480, 34}));
    ASSERT_EQ(strip->titleLabels().size(), 6u);
    EXPECT_EQ(strip->titleLabels()[5]->superview()->frame(), Rect::make(400, 0, 80, 34));

    tapTab(*strip, 3);  // fully in view: nothing scrolls
    EXPECT_EQ(strip->topScroll()->contentOffset(), (Point{0, 0}));
    // Tab 4 covers 320 to 400 in the content, so the strip scrolls by 400 - 320 = 80, just enough
    // to bring its right edge into view.
    strip->setSelectedIndex(4, true);  // as a pager moves it
    finish();
    EXPECT_EQ(strip->topScroll()->contentOffset(), (Point{80, 0}));
    // At an offset of 80 this tab starts exactly at the left edge, which counts as in view.
    tapTab(*strip, 1);  // still in view at the left edge
    EXPECT_EQ(strip->topScroll()->contentOffset(), (Point{80, 0}));
    strip->setSelectedIndex(0, true);
    finish();
    EXPECT_EQ(strip->topScroll()->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"2:0", "2:3", "2:4", "2:1", "2:0"}));
}

TEST_F(ScrollingTabStripTest, WithoutAutoScrollTheSelectionMayLeaveTheVisibleTabs) {
    auto strip = add(std::make_shared<ComTab2>(kFrame, kSixTitles, &log));
    // With false the selection moves but the delegate is not told, unlike the calls with true in
    // the test above. Tab 5 starts at 400, beyond the 320 visible points, and the offset still
    // stays at 0.
    strip->setSelectedIndex(5, false);
    finish();
    EXPECT_EQ(strip->currentIndex(), 5);
    EXPECT_EQ(strip->topScroll()->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"2:0"}));
}

TEST_F(ScrollingTabStripTest, TwoTitlesShareTheWholeWidthAndNothingScrolls) {
    auto strip =
        add(std::make_shared<ComTab2>(kFrame, std::vector<std::string>{"附近监控", "附近施工"}, &log));
    strip->setAutoScrollTop(true);
    EXPECT_EQ(strip->tabCount(), 2);
    // With fewer titles than the four that may be visible, the width is divided by the number of
    // titles: 320 / 2 = 160.
    EXPECT_FLOAT_EQ(strip->tabPerWidth(), 160);
    EXPECT_EQ(strip->topScroll()->contentSize(), (Size{320, 34}));
    tapTab(*strip, 1);
    EXPECT_EQ(strip->imgFocusView()->frame(), Rect::make(160, 30, 160, 4));
    // Starts on tab 1 and ends over tab 0. The content is as wide as the scroller, so it has
    // nowhere to go, and the drag must not count as a tap on either tab.
    host->drag({300, 81}, {40, 81}, 0.3);
    finish();
    EXPECT_EQ(strip->topScroll()->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"2:0", "2:1"}));
}

// Each class and style: its pictures, its strip colours, and the title colours as the selection moves.
TEST_F(ScrollingTabStripTest, EachClassAndStyleHasItsOwnPicturesAndColours) {
    struct Case {
        const char* name;
        std::shared_ptr<ScrollingTabStrip> strip;
        Color stripBackground, scrollBackground;
        const char* background;
        const char* marker;
        Rect marker1;  // the marker under tab 1
        Color unselected, selected;
    };
    const Color clear = Color::clear(), black{0, 0, 0, 1}, grey230 = rgb(230, 230, 230);
    const std::vector<std::string> titles{"一", "二", "三", "四"};
    // All four strips are built here before any is tapped, so the log holds the four entries for
    // tab 0 first and then the four taps, in table order.
    const Case cases[] = {
        {"ComTab2 style 0", ComTab2::withStyle(kFrame, titles, &log, 0), clear, grey230, "TabBackWhite",
         "comTab2BottomBarBlue2", Rect::make(80, 30, 80, 4), rgb(24, 73, 82), rgb(0, 132, 206)},
        {"ComTab2 style 1", ComTab2::withStyle(kFrame, titles, &log, 1), black, grey230, "comTab2Back2",
         "comTab2BottomBarWhite", Rect::make(80, 30, 80, 4), rgb(137, 137, 137), kWhite},
        {"ComTab3 style 0", ComTab3::withStyle(kFrame, titles, &log, 0), clear, clear, "tabBack6",
         "tabselected6", Rect::make(80, 0, 80, 34), kWhite, kWhite},
        {"ComTab3 style 1", ComTab3::withStyle(kFrame, titles, &log, 1), black, clear, "tabBack6",
         "tabselected6", Rect::make(80, 0, 80, 34), kWhite, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The strips share one frame, so each is shown alone and removed afterwards; otherwise the
        // strips would lie on top of one another when the taps come.
        window->addSubview(c.strip);
        const auto& labels = c.strip->titleLabels();
        EXPECT_EQ(c.strip->backgroundColor(), c.stripBackground);
        EXPECT_EQ(c.strip->topScroll()->backgroundColor(), c.scrollBackground);
        // The first subview lies behind the others, which is where the background picture belongs.
        const auto* background = dynamic_cast<const ImageView*>(c.strip->subviews().front().get());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->image(), imageNamed(c.background));
        EXPECT_EQ(c.strip->imgFocusView()->image(), imageNamed(c.marker));
        EXPECT_EQ(labels[0]->textColor(), c.selected);
        EXPECT_EQ(labels[1]->textColor(), c.unselected);

        tapTab(*c.strip, 1);
        // The marker of ComTab2 is a 4-point bar along the bottom of the tab, while that of
        // ComTab3 fills all 34 points. ComTab3 keeps its titles white, so there the marker alone
        // shows the selection.
        EXPECT_EQ(c.strip->imgFocusView()->frame(), c.marker1);
        EXPECT_EQ(labels[0]->textColor(), c.unselected);
        EXPECT_EQ(labels[1]->textColor(), c.selected);
        EXPECT_EQ(c.strip->currentSelected(), labels[1].get());
        c.strip->removeFromSuperview();
    }
    EXPECT_EQ(log.events, (std::vector<std::string>{"2:0", "2:0", "3:0", "3:0", "2:1", "2:1", "3:1", "3:1"}));
}

TEST_F(ScrollingTabStripTest, TheMarkerAndTitleColoursMoveIn023Seconds) {
    auto strip = add(std::make_shared<ComTab2>(kFrame, kSixTitles, &log));
    // tapTab would wait until the slide is over, so the host is tapped directly and the clock is
    // advanced by hand.
    ASSERT_TRUE(host->tap(tabCentre(*strip, 2)));
    const Layer& marker = strip->imgFocusView()->layer();
    RunLoop::main().advance(ScrollingTabStrip::kSlideDuration / 2);
    // The marker travels from 0 to tab 2 at 160, and the easing passes half the distance at half
    // the time. The frame comes from the animator's presentation, which shows the marker in
    // mid-slide.
    EXPECT_NEAR(Animator::shared().presentation(marker).frame().minX(), 80, 1.0);  // halfway, eased
    RunLoop::main().advance(ScrollingTabStrip::kSlideDuration / 2);
    EXPECT_EQ(Animator::shared().presentation(marker).frame(), Rect::make(160, 30, 80, 4));
    EXPECT_FALSE(Animator::shared().hasRunningAnimations());
}

// The near-by screen hears every tap, also on the selected tab; the delegate only hears changes.
TEST_F(ScrollingTabStripTest, ATapRunsTheTapBlockFirstAndOnTheSelectedTabNothingElse) {
    auto strip = add(std::make_shared<ComTab2>(kFrame, kSixTitles, &log));
    // Set after the strip is built, so the first report of tab 0 has no tap entry. Both kinds of
    // entry share one log, which is what proves that the block runs before the delegate.
    strip->setTapIndxClick([&](std::int64_t index) { log.events.push_back("tap:" + std::to_string(index)); });
    tapTab(*strip, 0);
    tapTab(*strip, 2);
    tapTab(*strip, 2);
    // Selecting the current tab from code reports nothing, even with true, and runs no tap block.
    strip->setSelectedIndex(2, true);
    EXPECT_EQ(log.events, (std::vector<std::string>{"2:0", "tap:0", "tap:2", "2:2", "tap:2"}));
    EXPECT_FALSE(Animator::shared().hasRunningAnimations());
}

TEST_F(ScrollingTabStripTest, EveryShorterInitialiserFillsInItsDefaults) {
    struct Case {
        const char* name;
        std::shared_ptr<ComTab2> strip;
        std::int64_t maxItemCount;
        int style;
    };
    // Together the cases show that a missing count becomes 4 and a missing style becomes 0,
    // whichever of the two is left out. Side panels, their shadows and automatic scrolling are
    // absent unless asked for.
    const Case cases[] = {
        {"titles and delegate", std::make_shared<ComTab2>(kFrame, kSixTitles, &log), 4, 0},
        {"with a style", ComTab2::withStyle(kFrame, kSixTitles, &log, 1), 4, 1},
        {"with a count", std::make_shared<ComTab2>(kFrame, kSixTitles, &log, 3), 3, 0},
        {"with a count and a style", std::make_shared<ComTab2>(kFrame, kSixTitles, &log, 5, 1), 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.strip->maxItemCount(), c.maxItemCount);
        EXPECT_EQ(c.strip->myStyle(), c.style);
        EXPECT_FALSE(c.strip->needUpdateShadow());
        EXPECT_EQ(c.strip->back2Left(), nullptr);
        EXPECT_EQ(c.strip->vLeftShadow(), nullptr);
        EXPECT_EQ(c.strip->topScroll()->frame(), Rect::make(0, 0, 320, 34));
        EXPECT_EQ(c.strip->comTabDelegate(), &log);
        EXPECT_FALSE(c.strip->autoScrollTop());
    }
}

// The traffic-information screen's strip: five titles, four visible, 5-point side panels.
TEST_F(ScrollingTabStripTest, SidePanelShadowsShowWhileMoreTabsLieBeyondTheirEdge) {
    auto strip = add(std::make_shared<ComTab2>(kFrame, kFiveTitles, &log, 4, 0, true, 5.f, 5.f));
    // The panels take 5 points from each side, leaving 310 for four tabs of 77.5. Five tabs make
    // 387.5, so the strip can scroll by 77.5 at most.
    EXPECT_EQ(strip->topScroll()->frame(), Rect::make(5, 0, 310, 34));
    EXPECT_FLOAT_EQ(strip->tabPerWidth(), 77.5);
    ASSERT_NE(strip->back2Left(), nullptr);
    EXPECT_EQ(strip->back2Left()->frame(), Rect::make(0, 0, 5, 34));
    EXPECT_EQ(strip->back2Right()->frame(), Rect::make(315, 0, 5, 34));
    EXPECT_EQ(strip->back2Left()->image(), imageNamed("TabBackWhite"));
    ASSERT_NE(strip->vLeftShadow(), nullptr);
    EXPECT_EQ(strip->vLeftShadow()->frame(), Rect::make(0, 3, 5, 28));
    EXPECT_EQ(strip->vRightShadow()->frame(), Rect::make(315, 3, 5, 28));
    EXPECT_FALSE(strip->vLeftShadow()->isUserInteractionEnabled());
    EXPECT_EQ(strip->vLeftShadow()->layer().shadow().offset, (Size{-1, 0}));
    EXPECT_EQ(strip->vRightShadow()->layer().shadow().offset, (Size{1, 0}));
    EXPECT_EQ(strip->vRightShadow()->layer().shadow().opacity, 1.0);
    const auto& views = strip->subviews();
    const auto indexOf = [&](const View* view) {
        return std::find_if(views.begin(), views.end(), [&](const auto& v) { return v.get() == view; }) -
               views.begin();
    };
    // Later subviews are drawn in front, so each shadow view has to sit directly behind its own
    // panel.
    EXPECT_EQ(indexOf(strip->vLeftShadow()) + 1, indexOf(strip->back2Left()));
    EXPECT_EQ(indexOf(strip->vRightShadow()) + 1, indexOf(strip->back2Right()));
    // At an offset of 0 there is nothing to the left and one more tab to the right, so only the
    // right shadow shows.
    EXPECT_TRUE(strip->vLeftShadow()->isHidden());
    EXPECT_FALSE(strip->vRightShadow()->isHidden());

    // The finger moves 200 points, more than the 77.5 there are, so the strip has to come to rest
    // at its limit.
    host->drag({300, 81}, {100, 81}, 0.5);  // to the far end
    finish();
    EXPECT_EQ(strip->topScroll()->contentOffset().x, 77.5);
    EXPECT_FALSE(strip->vLeftShadow()->isHidden());
    EXPECT_TRUE(strip->vRightShadow()->isHidden());
}

TEST_F(ScrollingTabStripTest, EdgeIndicatorsChangeOnlyWhenAskedToUpdate) {
    auto strip = add(std::make_shared<ComTab2>(kFrame, kSixTitles, &log));
    // Moving the content does not touch these indicators; without the call to updateOverflow both
    // stay hidden even at an offset where tabs lie beyond both edges.
    strip->topScroll()->setContentOffset({100, 0});
    EXPECT_TRUE(strip->imgScrollIndicatorLeft()->isHidden());
    EXPECT_TRUE(strip->imgScrollIndicatorRight()->isHidden());
    EXPECT_EQ(strip->imgScrollIndicatorRight()->frame(), Rect::make(310, 0, 10, 34));
    EXPECT_EQ(strip->imgScrollIndicatorRight()->image(), imageNamed("tabRightIndicator_"));

    struct Case {
        double offset;
        bool leftHidden, rightHidden;
    };
    // Six 80-point tabs in a 320-point scroller can move by 480 - 320 = 160, so the cases are the
    // left end, a place between and the right end.
    for (const Case c : {Case{0, true, false}, Case{100, false, false}, Case{160, false, true}}) {
        strip->topScroll()->setContentOffset({c.offset, 0});
        strip->updateOverflow();
        EXPECT_EQ(strip->imgScrollIndicatorLeft()->isHidden(), c.leftHidden) << c.offset;
        EXPECT_EQ(strip->imgScrollIndicatorRight()->isHidden(), c.rightHidden) << c.offset;
    }
}

// Values no screen passes still give a usable strip: no titles no tabs, a count below 1 counts as 1,
// an unknown style as style 0, an index without a tab changes nothing.
TEST_F(ScrollingTabStripTest, OddArgumentsGiveAUsableStrip) {
    auto empty = add(std::make_shared<ComTab3>(kFrame, std::vector<std::string>{}, &log));
    // Without titles index 0 has no tab either, so the current index stays at -1 and nothing is
    // reported.
    empty->setIndex(0, true, true);
    empty->updateOverFlow2();
    EXPECT_EQ(empty->currentIndex(), -1);
    EXPECT_EQ(empty->tabCount(), 0);
    EXPECT_TRUE(log.events.empty());

    // A count of 0 becomes 1, so a single tab takes all 320 points. Style 7 falls back to 0, which
    // the unselected title colour below confirms.
    auto odd = add(std::make_shared<ComTab2>(kFrame, kSixTitles, &log, 0, 7));
    EXPECT_EQ(odd->maxItemCount(), 1);
    EXPECT_EQ(odd->myStyle(), 0);
    EXPECT_FLOAT_EQ(odd->tabPerWidth(), 320);
    EXPECT_EQ(odd->titleLabels()[1]->textColor(), rgb(24, 73, 82));
    // Six titles have indexes 0 to 5, so 6 is the first one past the end. Both calls ask for a
    // report, yet the log keeps just the entry from building.
    odd->setIndex(6, true, true);
    odd->setIndex(-2, true, true);
    EXPECT_EQ(odd->currentIndex(), 0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"2:0"}));
}
