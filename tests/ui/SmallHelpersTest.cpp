/*
 * Drives timer, expander, hit-testing, toggle and scrolling-label helpers through a window that a
 * headless host taps. Callbacks append to local vectors, and each comparison with an exact list
 * proves order and count as well as the absence of extra calls. Time passes by advancing the main
 * run loop, so intervals and animations are checked without real waiting. Views have to be in the
 * fixture's window before the host taps, since taps reach them through it.
 */
#include "platform/core/RunLoop.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "ui/SubViewHitView.h"
#include "ui/ToggleBtn.h"
#include "ui/ZelExpanderHelper.h"
#include "ui/ZelScrollLabel.h"
#include "ui/ZelTimer.h"
#include "ui/ZelTogBtn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

class SmallHelpersTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        host = std::make_unique<HeadlessHost>(window);
    }
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::unique_ptr<HeadlessHost> host;
    // Two separate images of one size: the toggle checks compare pointers, so equal blank pixels
    // cannot pass one state's picture off as the other's.
    std::shared_ptr<const Image> on = Image::blank(20, 20);
    std::shared_ptr<const Image> off = Image::blank(20, 20);
};

TEST_F(SmallHelpersTest, TheTimerTicksOnTheClockUntilStopped) {
    const auto timer = ZelTimer::createNewWithInterval(2.0);
    std::vector<double> ticks;
    timer->tickBlock = [&] { ticks.push_back(RunLoop::main().now()); };
    const double start = RunLoop::main().now();
    timer->startWithPerformImmediately(true);
    // Five seconds at an interval of 2 give ticks at 0, 2 and 4; the next would fall at 6, so the
    // ten seconds after stop() would show a timer still running.
    RunLoop::main().advance(5);
    EXPECT_EQ(ticks, (std::vector<double>{start, start + 2, start + 4}));
    timer->stop();
    RunLoop::main().advance(10);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(SmallHelpersTest, TheExpanderRefusesWhileAnimatingAndWhenAlreadyThere) {
    ZelExpanderHelper expander;
    Strings log;
    expander.expandInitAction = [&] { log.push_back("expand-init"); };
    expander.expandAction = [&] { log.push_back("expand"); };
    expander.expandCompletedAction = [&] { log.push_back("expanded"); };
    expander.unexpandAction = [&] { log.push_back("unexpand"); };
    expander.unexpandCompletedAction = [&] { log.push_back("unexpanded"); };

    expander.unexpand();  // closed already
    expander.expand();
    EXPECT_TRUE(expander.getIsAnimatingAnimations());
    expander.switchAction();  // refused during the 0.3 s
    // The two steps straddle the 0.3 s animation: at 0.29 the state is still closed, at 0.31 it is
    // open.
    RunLoop::main().advance(0.29);
    EXPECT_FALSE(expander.currentExpandState());
    RunLoop::main().advance(0.02);
    EXPECT_TRUE(expander.currentExpandState());
    expander.expand();  // open already
    // Without animation both unexpand blocks have run by the time the call returns, as the log is
    // read with no further advance.
    expander.switchActionWithAnimate(false);
    EXPECT_EQ(log, (Strings{"expand-init", "expand", "expanded", "unexpand", "unexpanded"}));

    // With this flag the state flips at the start, so the expander already reads as open while its
    // animation is still running.
    expander.changeStateImmediatelyWhenBegin = true;
    expander.expand();
    EXPECT_TRUE(expander.currentExpandState());
    EXPECT_TRUE(expander.getIsAnimatingAnimations());
}

TEST_F(SmallHelpersTest, AHitViewLetsTouchesThroughOutsideItsTouchableSubviews) {
    Strings taps;
    auto behind = std::make_shared<Button>(Rect::make(0, 0, 320, 480));
    behind->addTarget(nullptr, ControlEventTouchUpInside, [&](Control&) { taps.push_back("behind"); });
    auto cover = std::make_shared<SubViewHitView>(Rect::make(0, 0, 320, 480));
    auto box = std::make_shared<Button>(Rect::make(20, 20, 100, 40));
    box->addTarget(nullptr, ControlEventTouchUpInside, [&](Control&) { taps.push_back("box"); });
    auto still = std::make_shared<Label>(Rect::make(20, 100, 100, 40));  // takes no touches
    still->setUserInteractionEnabled(false);
    cover->addSubview(box);
    cover->addSubview(still);
    window->addSubview(behind);
    window->addSubview(cover);
    // The points hit the box (x 20 to 120, y 20 to 60), then the label that takes no touches, then
    // bare cover. The last two must fall through to the button behind, although the cover spans it
    // completely.
    host->tap({50, 40});
    host->tap({50, 120});
    host->tap({200, 300});
    EXPECT_EQ(taps, (Strings{"box", "behind", "behind"}));
}

TEST_F(SmallHelpersTest, TogglesShowTheirStateAndReportAsTheyShould) {
    std::vector<bool> reports;
    auto toggle = std::make_shared<ZelTogBtn>(Rect::make(10, 10, 40, 40), on, off, true);
    EXPECT_EQ(toggle->getInnerBtn().backgroundImage(ControlStateNormal), on);  // nothing to report to yet
    toggle->togSelect = [&](bool selected) { reports.push_back(selected); };
    window->addSubview(toggle);
    // Starting selected, the tap reports false and setSelected(true) reports true. The tap while
    // busy and the end of the busy state add nothing, though the latter does change the state.
    host->tap({30, 30});
    toggle->setSelected(true);
    toggle->setProccessing();
    host->tap({30, 30});  // busy: the button is away
    toggle->setProccessingDoneWithSelected(false);
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle->getSelectedState());

    // Type 1 shows the picture as the button's image and must clear the background, or both would
    // be drawn.
    toggle->setType(1);
    EXPECT_EQ(toggle->getInnerBtn().image(ControlStateNormal), off);
    EXPECT_EQ(toggle->getInnerBtn().backgroundImage(ControlStateNormal), nullptr);

    struct Listener : ToggleBtnDelegate {
        std::vector<bool> heard;
        void SelectClick(ToggleBtn&, bool selected) override { heard.push_back(selected); }
    } listener;
    auto twin = std::make_shared<ToggleBtn>(Rect::make(100, 10, 40, 40), on, off, false, 1);
    twin->mydelegate = &listener;
    window->addSubview(twin);
    host->tap({120, 30});
    // A state set from code changes the picture but is not reported to the delegate, so the tap's
    // true stays the sole entry.
    twin->setState(false);
    EXPECT_EQ(listener.heard, std::vector<bool>{true});
    EXPECT_EQ(twin->getInnerBtn().image(ControlStateNormal), off);
}

TEST_F(SmallHelpersTest, AScrollLabelCentresShortTextAndScrollsLongText) {
    ZelScrollLabel label(Rect::make(0, 0, 200, 100), true);
    label.contentLabel().setFont(Font::systemFont(14));
    label.setText("一行");
    const double shortHeight = label.contentLabel().frame().height();
    // Half the spare height goes above the text: a label 20 high in the 100-point box would start
    // at 40.
    EXPECT_DOUBLE_EQ(label.contentLabel().frame().minY(), (100 - shortHeight) / 2);
    std::string tall;
    for (int line = 0; line < 12; ++line) tall += "第" + std::to_string(line) + "行\n";
    label.setText(tall);
    // Tall text starts at 0. Centred like short text, a label 200 high would start at -50, and its
    // first lines could not be scrolled to.
    EXPECT_EQ(label.contentLabel().frame().minY(), 0);
    EXPECT_GT(label.contentLabel().frame().height(), 100);
    EXPECT_EQ(label.scrollView().contentSize().height, label.contentLabel().frame().height());
    EXPECT_EQ(label.getText(), tall);
}

}  // namespace
