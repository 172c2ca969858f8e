/*
 * Drives the sign screen, a list of roads beside a pager of signs, against the sample server and
 * checks both what is shown and which requests were sent. Opening the screen fetches the roads and
 * then the first road's signs without a tap. The helpers that tap a row or fling the pager return
 * only after the tiles in view have been waited for, so the checks after them see a finished
 * state. The request log grows through a test until it is cleared, so faults, held answers and
 * lengthened answers are set up before the screen opens.
 */
#include "cameras/HorizontalTilePager.h"
#include "cameras/ItemCCTVNewRoadCell.h"
#include "diagrams/ItemFaviVMSView.h"
#include "diagrams/ItemGetServiceVMSPopView.h"
#include "diagrams/ItemVMSDataView2.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/diagrams/SignScreenFixture.h"
#include "tests/support/ViewSearch.h"
#include "tools/sample-server/LongAnswer.h"
#include "ui/CommonNaviBar.h"
#include "ui/ImageUrlView.h"
#include "ui/ZelTableView.h"

namespace {

// Has the same name as its base in testsupport; inside this namespace TEST_F picks this one, with
// the helpers below.
class SignScreenTest : public testsupport::SignScreenTest {
protected:
    // Opens the screen the way the home button does and waits for its first road's pictures.
    std::shared_ptr<ItemVMSDataView2> openScreen() {
        auto screen = openRegistered<ItemVMSDataView2>();
        // A null screen is passed on for the caller to assert, since the ASSERT macros cannot be
        // used in a function that returns a value.
        if (screen) {
            EXPECT_TRUE(waitUntilLoaded(screen->pager->tilesInView()));
        }
        return screen;
    }
    // Scrolls and lays out before asking for the cell, so that a row further down the list is on
    // screen when it is looked up. Gives null when there is no cell or it is of another type.
    ItemCCTVNewRoadCell* rowCell(const ItemVMSDataView2& screen, int row) {
        auto& table = *screen.tbV->getInnerTableView();
        table.scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::Middle, false);
        window->layoutIfNeeded();
        return dynamic_cast<ItemCCTVNewRoadCell*>(table.cellForRowAtIndexPath({0, row}));
    }
    void tapRow(const ItemVMSDataView2& screen, int row) {
        ItemCCTVNewRoadCell* cell = rowCell(screen, row);
        ASSERT_NE(cell, nullptr);
        host->tap(testsupport::centreOnScreen(*cell));
        settleAll();
        EXPECT_TRUE(waitUntilLoaded(screen.pager->tilesInView()));
    }
    // Gives the first row with that name, or -1 when there is none. An entry without a road name
    // never matches, because an empty optional is unequal to every string.
    static int rowOf(const ItemVMSDataView2& screen, const std::string& roadName) {
        for (size_t i = 0; i < screen.attachRoadList.size(); ++i)
            if (screen.attachRoadList[i]->roadname == roadName) return int(i);
        return -1;
    }
    // A negative dx drags to the left and brings the next page, a positive one goes back. The y
    // stays the same, so the gesture is purely horizontal.
    void flingPager(const ItemVMSDataView2& screen, double dx) {
        const platform::Point centre = testsupport::centreOnScreen(*screen.sc);
        host->drag(centre, {centre.x + dx, centre.y}, 0.1);
        host->wait(2);  // the page snap glides on the clock
        settleAll();
        EXPECT_TRUE(waitUntilLoaded(screen.pager->tilesInView()));
    }
};

// Nine signs at four a page make three pages of 4, 4 and 1, and a page's boards are requested only
// once it is shown.
TEST_F(SignScreenTest, OpensOnTheFirstRoadAndPagesItsNineSignsFourAtATime) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleString(), "诱导板");
    ASSERT_FALSE(screen->attachRoadList.empty());
    EXPECT_EQ(screen->currentSelected, screen->attachRoadList.front());
    EXPECT_EQ(apiRequests(), (Strings{"poi/fetchBoardRoads", "poi/fetchBoardByRoad"}));
    ItemCCTVNewRoadCell* first = rowCell(*screen, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lbTitle->text(), "人民路(9)");
    EXPECT_FALSE(first->imgVArrow->isHidden());
    EXPECT_TRUE(rowCell(*screen, 1)->imgVArrow->isHidden());

    ASSERT_EQ(screen->attachVMSs.size(), 9u);
    ASSERT_NE(screen->lbNavi, nullptr);
    EXPECT_EQ(screen->lbNavi->text(), "1/3");
    // The log is cumulative: four boards after opening, eight after the first fling and nine after
    // the second, as the last page holds one sign.
    EXPECT_EQ(boardRequests(), idsOf(screen->attachVMSs, 0, 4));
    // The caption is expected as the tile's last subview. The cast to a reference throws if
    // something else is there, which fails the test.
    const auto& caption = dynamic_cast<platform::Label&>(*screen->pager->tileView(0)->subviews().back());
    EXPECT_EQ(caption.text(), screen->attachVMSs[0]->poiname.value_or(""));

    flingPager(*screen, -200);
    EXPECT_EQ(screen->lbNavi->text(), "2/3");
    EXPECT_EQ(screen->currentPage, 1);
    EXPECT_EQ(boardRequests(), idsOf(screen->attachVMSs, 0, 8));
    flingPager(*screen, -200);
    EXPECT_EQ(screen->lbNavi->text(), "3/3");
    EXPECT_EQ(boardRequests(), idsOf(screen->attachVMSs, 0, 9));
    flingPager(*screen, 200);  // back to boards it has: nothing more is asked
    EXPECT_EQ(screen->lbNavi->text(), "2/3");
    EXPECT_EQ(boardRequests().size(), 9u);
    // The picture stays with the sign entry after its page has been left.
    EXPECT_NE(screen->attachVMSs[8]->tempGetImg, nullptr);
}

// A road of twenty thousand signs (the road's boards over and over, each copy a sign of its own): the
// pager holds views for the page shown and the pages beside it and asks only for the boards shown, so
// leaving the road takes away only those views.
TEST_F(SignScreenTest, ARoadOfTwentyThousandSignsCostsWhatThePagerShows) {
    // 20001 is 4 * 5000 + 1, so the road has 5001 pages and the last one holds a single sign.
    constexpr size_t kSigns = 20001;
    // Three pages of four tiles: the page shown and one on either side.
    constexpr long kThreePages = 12;
    // Set before opening, because the screen asks for the first road's signs at once.
    sampleserver::lengthenAnswers(server(), "poi/fetchBoardByRoad", "poiid", kSigns);
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->attachVMSs.size(), kSigns);
    const auto pictureViews = [&] { return testsupport::directSubviewsOfType<ImageUrlView>(*screen->sc); };
    EXPECT_LE(pictureViews(), kThreePages);
    EXPECT_LE(boardRequests().size(), 4u);
    // Choosing a second long road checks the bound on views after a change of road as well.
    tapRow(*screen, 1);  // the next road, as long
    EXPECT_EQ(screen->currentSelected, screen->attachRoadList[1]);
    EXPECT_LE(pictureViews(), kThreePages);
    EXPECT_LE(screen->pager->viewsMade(), kThreePages);
}

TEST_F(SignScreenTest, ARoadOfOneSignShowsOnePageAndTheChosenRowAgainSendsNothing) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Drops the requests made by opening, so that the log shows only what the taps cause.
    server().clearRequests();
    tapRow(*screen, 0);
    EXPECT_TRUE(server().requests().empty());

    const int row = rowOf(*screen, roadWithSigns(1));
    ASSERT_GE(row, 0);
    tapRow(*screen, row);
    // A single request shows that choosing a road does not fetch the road list again.
    EXPECT_EQ(apiRequests(), (Strings{"poi/fetchBoardByRoad"}));
    EXPECT_EQ(lastRequest("poi/fetchBoardByRoad")->field("roadname"), roadWithSigns(1));
    ASSERT_EQ(screen->pager->tileCount(), 1);
    EXPECT_EQ(screen->lbNavi->text(), "1/1");
    EXPECT_FALSE(rowCell(*screen, row)->imgVArrow->isHidden());
}

// The road has two signs, of which the second fails. The error picture is put on the tile only;
// the sign's tempGetImg stays null, so the failure is not kept as if it were the board's picture.
TEST_F(SignScreenTest, AFailedBoardShowsTheErrorPictureAndStillOpensThePagerAtIt) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    tapRow(*screen, rowOf(*screen, roadWithFailingPicture()));
    ASSERT_EQ(screen->attachVMSs.size(), 2u);
    const auto& failed = screen->pager->tileView(1);
    EXPECT_EQ(failed->image(), EtyModal::getErrImg());
    EXPECT_EQ(screen->attachVMSs[1]->tempGetImg, nullptr);
    EXPECT_NE(screen->attachVMSs[0]->tempGetImg, nullptr);
    ASSERT_TRUE(failed->isUserInteractionEnabled());
    tapView(*failed);
    const auto pop = popOver<ItemGetServiceVMSPopView>(*screen);
    ASSERT_NE(pop, nullptr);
    // Title and time belong to sign 1, the one tapped, while the list handed over holds all signs
    // of the road.
    EXPECT_EQ(pop->lbTitle->text(), screen->attachVMSs[1]->poiname.value_or(""));
    EXPECT_EQ(pop->lbTime->text(), screen->attachVMSs[1]->modified.value_or(""));
    EXPECT_EQ(pop->attachList, screen->attachVMSs);
}

// The list ignores taps while a road loads; a road chosen from code meanwhile still wins.
TEST_F(SignScreenTest, AnAnswerForARoadChosenBeforeTheLastOneIsDropped) {
    const auto held = holdTheFirstRoadsSigns();
    ASSERT_TRUE(ScreenRegistry::shared().open(ItemVMSDataView2::kClassName));
    // Once one answer is waiting, the first road's request has reached the server, so the choice
    // below is certain to be the later one.
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    host->settle();
    const auto screen = topScreen<ItemVMSDataView2>();
    ASSERT_NE(screen, nullptr);
    ASSERT_GE(screen->attachRoadList.size(), 2u);
    EXPECT_FALSE(screen->tbV->isUserInteractionEnabled());

    const auto later = screen->attachRoadList[1];
    screen->chooseRoad(later);
    // The later road's single sign must be in place before the held answer is released; that makes
    // the older answer arrive last, the order this test is about.
    ASSERT_TRUE(waitForMain([&] { return screen->attachVMSs.size() == 1; }));
    held->release();
    settleAll();
    ASSERT_EQ(screen->attachVMSs.size(), 1u);
    EXPECT_EQ(screen->attachVMSs[0]->roadname, later->roadname);
    ASSERT_EQ(screen->pager->tileCount(), 1);
    const auto& caption = dynamic_cast<platform::Label&>(*screen->pager->tileView(0)->subviews().back());
    EXPECT_EQ(caption.text(), later->roadname.value_or("") + "情报板");
    // The dropped answer must not leave the screen in its loading state: the list takes taps again
    // and the indicator has stopped.
    EXPECT_TRUE(screen->tbV->isUserInteractionEnabled());
    EXPECT_FALSE(screen->actVTop->isAnimating());
}

TEST_F(SignScreenTest, ListFailuresSayWhatWentWrongAndLeaveThePagerEmpty) {
    struct Case {
        const char* path;
        sampleserver::Fault fault;
        const char* message;
    };
    // A failed road list leaves no road to load, while a failed sign request comes after the list
    // has arrived; both must end with no tiles and no page label.
    const Case cases[] = {{"poi/fetchBoardRoads", sampleserver::Fault::Refused, "获取失败"},
                          {"poi/fetchBoardRoads", sampleserver::Fault::HtmlPage, "网络连接失败"},
                          {"poi/fetchBoardByRoad", sampleserver::Fault::Refused, "获取失败"},
                          {"poi/fetchBoardByRoad", sampleserver::Fault::NotJson, "获取失败"}};
    for (const Case& c : cases) {
        server().setFault(c.path, c.fault);
        const auto screen = openRegistered<ItemVMSDataView2>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(shows(c.message)) << c.path << " " << c.message;
        EXPECT_EQ(screen->pager->tileCount(), 0) << c.path;
        EXPECT_EQ(screen->lbNavi, nullptr) << c.path;
        EXPECT_TRUE(screen->tbV->isUserInteractionEnabled()) << c.path;
        EXPECT_FALSE(screen->actV->isAnimating());
        EXPECT_FALSE(screen->actVTop->isAnimating());
        // Each case opens a screen of its own, so the message, the fault and the screen of this
        // one are cleared away before the next begins.
        closeMessage();
        server().clearFaults();
        navigation->popViewController(false);
        host->wait(1);
    }
}

TEST_F(SignScreenTest, FavouritesButtonSaysSoWithoutFavouriteSignsAndOpensThemOtherwise) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    host->wait(1);  // past the navigation guard of the push
    auto* controller = dynamic_cast<CommonController*>(navigation->topViewController());
    ASSERT_NE(controller, nullptr);
    platform::Button* right = controller->bar()->currentRightButton();
    ASSERT_NE(right, nullptr);
    tapView(*right);
    EXPECT_TRUE(shows("尚未收藏任何情报版"));
    EXPECT_EQ(navigation->topViewController(), controller);
    closeMessage();

    // The favourite is added while the screen is already open, so the same button must go by the
    // favourites at the time of the tap.
    EtyModal::addFaviVMS(screen->attachVMSs[0]);
    host->wait(2);
    host->tap(testsupport::centreOnScreen(*right));
    settleAll();
    ASSERT_NE(navigation->topViewController(), controller);
    EXPECT_NE(topScreen<ItemFaviVMSView>(), nullptr);
}

}  // namespace
