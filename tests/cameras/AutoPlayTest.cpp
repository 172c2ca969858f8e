/*
 * Plays a camera route page by page on the host's clock and checks the countdown, the page turns,
 * the refetch after the last page and the ways play ends. The fixture opens play mode on a loaded
 * route, and one button both starts and stops play. Tests move the clock, then compare the
 * countdown and page with what is expected, and count requests for the route's cameras to see
 * whether a refetch took place.
 */
#include "platform/ui/draw/ImageNamed.h"
#include "tests/cameras/PlayModeFixture.h"
#include "tests/support/Require.h"
#include "tools/sample-server/Fault.h"
#include "ui/ViewFrame.h"

namespace {

using sampleserver::Fault;

// A route of nine cameras shown four a page (three pages), ready to play.
class AutoPlayTest : public playmode::PlayModeTest {
protected:
    void SetUp() override {
        PlayModeTest::SetUp();
        addRouteOfCameras("九个路口", 9);
        view = openPlayMode();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(tapSourceRow(*view, 1));
        ASSERT_NE(view->currentpageView, nullptr);
        view->imgUrlViewTapClick(0);
        settle();
        // Nine cameras at four a page make pages of 4, 4 and 1; the 15-second waits below rest on
        // this count of three.
        ASSERT_EQ(view->currentpageView->getCount(), 3);
    }
    void TearDown() override {
        // Cleared here as well, because a failed assertion can leave a test before it clears its
        // own fault.
        server().clearFaults();
        view.reset();
        PlayModeTest::TearDown();
    }
    void pressPlay() { ASSERT_TRUE(tapView(*view->btnPlay)); }
    std::string tick() const { return view->lbTickCount->text(); }
    // Gives -1 when there is no pager, which no real page index can equal.
    int page() const { return view->currentpageView ? view->currentpageView->getCurrentIndex() : -1; }
    // The countdown and the page each second, for that many seconds. The clock moves in frames, so the
    // pager's scrolling runs as on the screen.
    std::vector<std::pair<std::string, int>> watch(int seconds) {
        std::vector<std::pair<std::string, int>> seen;
        for (int i = 0; i < seconds; ++i) {
            for (int frame = 0; frame < 10; ++frame) host->wait(0.1);
            seen.emplace_back(tick(), page());
        }
        return seen;
    }
    bool shows(const char* imageName) const {
        return view->btnPlay->image(platform::ControlStateNormal) == platform::imageNamed(imageName);
    }

    std::shared_ptr<ItemCCTVNewPlayModeView> view;
};

TEST_F(AutoPlayTest, CountsDownFromFiveAndTurnsAPageEveryFiveSeconds) {
    pressPlay();
    EXPECT_TRUE(view->isAutoPlaying);
    EXPECT_EQ(tick(), "5");
    EXPECT_TRUE(shows("HomeCellStopPlay"));
    EXPECT_FALSE(view->currentpageView->isUserInteractionEnabled());
    EXPECT_FLOAT_EQ(::left(*view->lbNames),
                    view->initLbNameLeft + ItemCCTVNewPlayModeView::kPlayingTitleShift);
    host->wait(0.5);  // watch from the middle of each second, clear of the steps
    // Samples fall at 1.5, 2.5 seconds and so on. The fifth, at 5.5, is just past the first turn
    // and reads 5 on page 1; the tenth, at 10.5, reads 5 on page 2.
    const std::vector<std::pair<std::string, int>> expected = {
        {"4", 0}, {"3", 0}, {"2", 0}, {"1", 0}, {"5", 1}, {"4", 1}, {"3", 1}, {"2", 1}, {"1", 1}, {"5", 2}};
    EXPECT_EQ(watch(10), expected);
    EXPECT_EQ(counter(*view), "3/3页");
    EXPECT_TRUE(shot("play-mode-playing"));
}

TEST_F(AutoPlayTest, AfterTheLastPageTheListIsFetchedAgainAndPlayResumesAtFive) {
    pressPlay();
    // After ten seconds the last page has just come up; five more use up its countdown and set off
    // the refetch.
    host->wait(10);
    const auto before = requestsTo(kRouteCameras).size();
    const auto oldPager = view->currentpageView;
    host->wait(5);
    settle();
    EXPECT_EQ(requestsTo(kRouteCameras).size(), before + 1);
    EXPECT_NE(view->currentpageView, oldPager);
    EXPECT_TRUE(view->isAutoPlaying);
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(view->cctvlist->size(), 9u);
    EXPECT_EQ(view->lbNames->text(), "九个路口");
    // One second after the refetch the countdown reads 4, so it started over from 5 on the first
    // page.
    const auto [firstTick, firstPage] = watch(1).front();
    EXPECT_EQ(firstTick, "4");
    EXPECT_EQ(firstPage, 0);
}

TEST_F(AutoPlayTest, StopAndBackCancelBothDelayedCalls) {
    struct Case {
        const char* how;
        bool back;
    };
    // Both cases use the same view, so stopping must leave it able to play again.
    for (const auto [how, back] : {Case{"stop", false}, Case{"back", true}}) {
        pressPlay();
        // Two seconds lie within the first page's five, so play ends on page 0 with the countdown
        // under way.
        host->wait(2);
        if (back)
            testsupport::require(topScreen<ItemCCTVView>().get(), "the play-mode screen").backAction();
        else
            pressPlay();
        settle();
        EXPECT_FALSE(view->isAutoPlaying) << how;
        const auto requests = requestsTo(kRouteCameras).size();
        // Twenty seconds outlast a full round of 15, so a leftover tick, page turn or refetch
        // would show up in the samples or the request count.
        const auto seen = watch(20);
        EXPECT_TRUE(std::ranges::all_of(seen, [&](const auto& step) { return step == seen.front(); })) << how;
        EXPECT_EQ(page(), 0) << how;
        EXPECT_EQ(requestsTo(kRouteCameras).size(), requests) << how;
        if (!back) {
            EXPECT_TRUE(shows("HomeCellPlay"));
            EXPECT_FLOAT_EQ(view->lbTickCount->alpha(), 0);
        }
    }
}

TEST_F(AutoPlayTest, AFailedRefetchStopsPlayWithAToastAndKeepsTheList) {
    struct Case {
        Fault fault;
        const char* toast;
    };
    const Case cases[] = {{Fault::Refused, "获取失败，已停止自动播放"},
                          {Fault::HtmlPage, "网络连接失败，已停止自动播放"},
                          {Fault::DataNull, "没有数据播放"}};
    for (const auto& [fault, expectedToast] : cases) {
        const auto shown = view->cctvlist;
        pressPlay();
        // Set after play has begun on a loaded list, so the fault strikes the refetch at the end
        // of the round.
        server().setFault(kRouteCameras, fault);
        host->wait(15);
        settle();
        EXPECT_FALSE(view->isAutoPlaying) << expectedToast;
        EXPECT_EQ(toast(), expectedToast);
        EXPECT_EQ(view->cctvlist, shown) << expectedToast;
        ASSERT_NE(view->currentpageView, nullptr);
        EXPECT_EQ(view->currentpageView->getCount(), 3);
        EXPECT_TRUE(shows("HomeCellPlay"));
        server().clearFaults();
        // Play stopped on the last page. Going back to the first, without animation, gives the
        // next case its full 15 seconds before the refetch.
        view->currentpageView->scrollToIndex(0, false);
    }
}

TEST_F(AutoPlayTest, PlayWithoutCamerasSaysThereIsNothingToPlay) {
    // Leaves the play mode that SetUp filled. The new one has had no source row tapped, so it has
    // no cameras to play.
    navigation->popToRootViewController(false);
    settle();
    view = openPlayMode();
    ASSERT_NE(view, nullptr);
    pressPlay();
    EXPECT_FALSE(view->isAutoPlaying);
    EXPECT_EQ(toast(), "没有数据播放");
}

}  // namespace
