/*
 * Tests a tab bar with an icon over a title in every tab and a highlight that slides to the
 * selected one. The bar selects tab 0 while it is being constructed and reports to its delegate,
 * here a log of indices, so the expected logs of bars with tabs start with 0. Later selections
 * come from taps through the headless host or from setIndex, whose flags decide on sliding and on
 * telling the delegate. Time moves when the run loop is advanced, which lets a test look at a
 * slide halfway.
 */
#include "ui/ComTab.h"

#include "model/GlobalFunction.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "ui/ComTabDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Keeps the indices in the order they arrive, so a repeated or missing announcement shows up as
// well as a wrong one.
class SelectionLog : public ComTabDelegate {
public:
    void ComTabSelectedChanged(std::int64_t index) override { indices.push_back(index); }
    std::vector<std::int64_t> indices;
};

const std::vector<std::string> kTitles{"路况播报", "突发事件", "计划施工"};
const Color kWhite{1, 1, 1, 1};

// Tests compare a view's image with a fresh call of this function, which relies on imageNamed
// giving an equal result for the same name.
ComTab::Images icons() {
    return {imageNamed("ic_tab_broadcast"), imageNamed("ic_tab_event"), imageNamed("ic_tab_planevent")};
}

// Stand-ins for selected icons: any pictures that differ from the normal ones.
ComTab::Images selectedIcons() {
    return {imageNamed("tabselected6"), imageNamed("tabBack6"), imageNamed("TabBackWhite")};
}

// A bar along the bottom of the screen, as the events screen has it, driven by taps on the host.
class ComTabTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The host drives the fixture's window, so a bar has to be in that window before it can be
        // tapped.
        host = std::make_unique<HeadlessHost>(window);
    }

    std::shared_ptr<ComTab> addBar(const ComTab::Images& selected = {}) {
        // The delegate goes in through the constructor, since the first announcement is made
        // there; one set afterwards would miss it.
        auto bar = std::make_shared<ComTab>(kFrame, kTitles, icons(), selected, &log);
        window->addSubview(bar);
        return bar;
    }
    Point tabCentre(const ComTab& bar, int index) const {
        // For index 2 this is 320 / 3 * 2.5, about 266.7, at y 524 + 22 = 546.
        return {bar.tabPerWidth() * (index + 0.5), kFrame.midY()};
    }

    // 524 + 44 = 568, the bottom edge of the screen.
    static constexpr Rect kFrame = {{0, 524}, {320, 44}};
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::unique_ptr<HeadlessHost> host;
    SelectionLog log;
};

}  // namespace

TEST_F(ComTabTest, BuildsEqualTabsOfIconOverTitleAndAnnouncesTheFirstWhileBuilding) {
    auto bar = addBar();
    EXPECT_EQ(log.indices, (std::vector<std::int64_t>{0}));  // sent from inside the constructor
    EXPECT_EQ(bar->tabCount(), 3);
    EXPECT_FLOAT_EQ(bar->tabPerWidth(), 320.f / 3);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_TRUE(bar->clipsToBounds());
    EXPECT_EQ(bar->imgFocusView()->image(), imageNamed("tabselected6"));
    // The highlight covers the whole first tab, in the bar's own coordinates, hence y 0 and not
    // 524.
    EXPECT_EQ(bar->imgFocusView()->frame(), Rect::make(0, 0, 320.f / 3, 44));
    ASSERT_EQ(bar->imgVlisg().size(), 3u);
    ASSERT_EQ(bar->titleLabelList().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const double w = bar->tabPerWidth();
        const View* cell = bar->imgVlisg()[i]->superview();
        EXPECT_EQ(cell->frame(), Rect::make(w * static_cast<double>(i), 0, w, 44)) << i;
        EXPECT_EQ(cell->tag(), static_cast<int>(i));
        // The icon is centred across the tab: (106.67 - 21) / 2 is about 42.8. It ends at y 25,
        // two points above the title, which runs from 27 to 41 in a bar 44 high.
        EXPECT_EQ(bar->imgVlisg()[i]->frame(), Rect::make((w - 21) / 2, 4, 21, 21)) << i;
        EXPECT_EQ(bar->imgVlisg()[i]->image(), icons()[i]) << i;
        const Label& title = *bar->titleLabelList()[i];
        EXPECT_EQ(title.text(), kTitles[i]);
        EXPECT_EQ(title.frame(), Rect::make(0, 27, w, 14)) << i;
        EXPECT_EQ(title.font(), Font::boldSystemFont(11));
        EXPECT_EQ(title.textColor(), kWhite) << i;
    }
    EXPECT_EQ(bar->currentImgView(), bar->imgVlisg()[0].get());
    EXPECT_EQ(bar->currentLabelView(), bar->titleLabelList()[0].get());
}

// The highlight starts just outside the left edge before the first selection; it slides in 0.23 s.
TEST_F(ComTabTest, ATapSlidesTheHighlightToTheTabIn023Seconds) {
    auto bar = addBar();
    const Layer& highlight = bar->imgFocusView()->layer();
    const double w = bar->tabPerWidth();
    ASSERT_TRUE(host->tap(tabCentre(*bar, 2)));
    EXPECT_EQ(log.indices, (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(bar->currentIndex(), 2);
    EXPECT_EQ(bar->imgFocusView()->frame(), Rect::make(2 * w, 0, w, 44));  // the model is there at once

    RunLoop::main().advance(ComTab::kSlideDuration / 2);
    // The layer's frame already holds the final place, so the moving one is read from the
    // animator. From 0 to 2w, half the time gives about w, as the easing is even on both sides;
    // one point of tolerance covers the rest.
    EXPECT_NEAR(Animator::shared().presentation(highlight).frame().minX(), w, 1.0);  // halfway, eased
    RunLoop::main().advance(ComTab::kSlideDuration / 2);
    EXPECT_EQ(Animator::shared().presentation(highlight).frame(), Rect::make(2 * w, 0, w, 44));
    EXPECT_FALSE(Animator::shared().hasRunningAnimations());
}

TEST_F(ComTabTest, TheSelectedTabAndIndicesWithoutATabChangeNothing) {
    auto bar = addBar();
    ASSERT_TRUE(host->tap(tabCentre(*bar, 0)));
    // With three tabs the valid indices are 0 to 2, so 3 and -1 are the nearest ones outside on
    // either side.
    bar->setIndex(3, true, true);
    bar->setIndex(-1, true, true);
    EXPECT_EQ(log.indices, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_FALSE(Animator::shared().hasRunningAnimations());

    // The second argument asks for the slide, the third for telling the delegate. With both false
    // the selection still changes fully.
    bar->setIndex(1, false, false);  // from code, unannounced and at once
    EXPECT_EQ(log.indices, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(bar->imgFocusView()->frame().minX(), bar->tabPerWidth());
    EXPECT_FALSE(Animator::shared().hasRunningAnimations());
}

TEST_F(ComTabTest, WithoutSelectedIconsOnlyTheHighlightMoves) {
    auto bar = addBar();
    ASSERT_TRUE(host->tap(tabCentre(*bar, 1)));
    EXPECT_TRUE(bar->imgVSelectedlisg().empty());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bar->imgVlisg()[i]->image(), icons()[i]) << i;
        EXPECT_EQ(bar->titleLabelList()[i]->textColor(), kWhite) << i;
    }
    // The current icon view follows the selection even though no picture changed.
    EXPECT_EQ(bar->currentImgView(), bar->imgVlisg()[1].get());
}

TEST_F(ComTabTest, WithSelectedIconsTheSelectedTabSwapsItsIconAndTurnsItsTitleBlue) {
    auto bar = addBar(selectedIcons());
    const Color blue = GlobalFunction::getColorFromR(0, 118, 191);
    // Tab 0 already has its selected look here, because construction selects it as any later
    // choice would.
    EXPECT_EQ(bar->imgVlisg()[0]->image(), selectedIcons()[0]);
    EXPECT_EQ(bar->titleLabelList()[0]->textColor(), blue);

    ASSERT_TRUE(host->tap(tabCentre(*bar, 2)));
    // The tab that is left must get both its normal icon and its white title back, or two tabs
    // would look selected. Tab 1, passed over by the slide, keeps its normal look.
    EXPECT_EQ(bar->imgVlisg()[0]->image(), icons()[0]);
    EXPECT_EQ(bar->titleLabelList()[0]->textColor(), kWhite);
    EXPECT_EQ(bar->imgVlisg()[2]->image(), selectedIcons()[2]);
    EXPECT_EQ(bar->titleLabelList()[2]->textColor(), blue);
    EXPECT_EQ(bar->imgVlisg()[1]->image(), icons()[1]);
    EXPECT_EQ(bar->titleLabelList()[1]->textColor(), kWhite);
}

// Odd lists give a clear bar: no titles no tabs, missing icons no icon, an empty selected list none.
TEST_F(ComTabTest, OddListsGiveABarWithoutCrashing) {
    const auto plain = std::make_shared<ComTab>(kFrame);
    EXPECT_TRUE(plain->subviews().empty());
    // -1 means that no tab is selected.
    EXPECT_EQ(plain->currentIndex(), -1);

    const auto untitled = std::make_shared<ComTab>(kFrame, std::vector<std::string>{}, icons(), &log);
    // The titles alone decide how many tabs there are: three icons without titles make none, so
    // even index 0 is outside and is not announced.
    untitled->setIndex(0, true, true);
    EXPECT_EQ(untitled->tabCount(), 0);
    EXPECT_EQ(untitled->currentIndex(), -1);
    EXPECT_TRUE(log.indices.empty());

    const ComTab::Images oneIcon{imageNamed("ic_tab_event")};
    // One icon for three titles leaves tabs 1 and 2 without a normal picture, yet each still has a
    // selected one.
    const auto fewIcons = std::make_shared<ComTab>(kFrame, kTitles, oneIcon, selectedIcons(), &log);
    EXPECT_EQ(fewIcons->imgVlisg()[2]->image(), nullptr);
    fewIcons->setIndex(2, false, true);
    EXPECT_EQ(fewIcons->imgVlisg()[0]->image(), imageNamed("ic_tab_event"));
    EXPECT_EQ(fewIcons->imgVlisg()[2]->image(), selectedIcons()[2]);
    fewIcons->setIndex(1, false, true);
    EXPECT_EQ(fewIcons->imgVlisg()[2]->image(), nullptr);  // back to having no icon
    // 0 comes from construction and 2 and 1 from the calls above; the two bars without tabs added
    // nothing.
    EXPECT_EQ(log.indices, (std::vector<std::int64_t>{0, 2, 1}));

    // Construction selects tab 0 here as well, so that first announcement has to cope with having
    // no delegate.
    const auto withoutDelegate = std::make_shared<ComTab>(kFrame, kTitles, icons());
    EXPECT_EQ(withoutDelegate->currentIndex(), 0);
}
