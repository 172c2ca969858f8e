/*
 * Runs the road camera screen and its full-size pager against a sample server and compares what
 * the views show with the requests that server logged. Most tests open the screen through one
 * helper, act on it with taps and drags at screen points, let the work settle, and then read the
 * screen's own lists, table and pager. The request log grows through a test until it is cleared,
 * so the order of clearing, acting and settling decides what a comparison covers. Faults,
 * lengthened answers and held answers change the server's side, and have to be in place before the
 * request they are meant for. A last group builds row cells directly, without a screen.
 */
#include "cameras/HorizontalTilePager.h"
#include "cameras/ItemCCTVNew.h"
#include "cameras/ItemCCTVNewRoadCell.h"
#include "cameras/ItemFaviCCTVView.h"
#include "cameras/ItemGetServiceCCTVPopView.h"
#include "model/EtyVMSRoad.h"
#include "model/GlobalFunction.h"
#include "model/ZelCacheImage.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/cameras/CameraScreenTest.h"
#include "tests/support/ViewSearch.h"
#include "tests/support/samplecity/HeldAnswers.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityMap.h"
#include "tools/sample-server/LongAnswer.h"
#include "ui/CommonNaviBar.h"
#include "ui/ImageUrlFetches.h"
#include "ui/ImageUrlView.h"
#include "ui/PageScrollView.h"
#include "ui/ScreenRegistry.h"
#include "ui/ZelTableView.h"
#include "ui/ZelUrlImageCropperView.h"

#include <algorithm>

using platform::Rect;
using Strings = std::vector<std::string>;

namespace {

class RoadCamerasTest : public testsupport::CameraScreenTest {
protected:
    // Opens the screen the way the home button does and waits for its first camera list.
    std::shared_ptr<ItemCCTVNew> openScreen() {
        auto screen = openRegistered<ItemCCTVNew>();
        // A null screen is handed back instead of being read, so the calling test can stop on its
        // own assertion.
        if (screen) {
            EXPECT_TRUE(waitUntilLoaded(screen->pager->tilesInView()));
        }
        return screen;
    }
    ItemCCTVNewRoadCell* rowCell(const ItemCCTVNew& screen, int row) {
        auto& table = *screen.tbV->getInnerTableView();
        // Scrolling without animation and laying out at once puts the row where it will rest, so
        // the cell lookup and the tap point that tapRow takes from the cell are both current.
        table.scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::Middle, false);
        window->layoutIfNeeded();
        // The cast gives null for a cell of another type as well as for no cell at all.
        return dynamic_cast<ItemCCTVNewRoadCell*>(table.cellForRowAtIndexPath({0, row}));
    }
    void tapRow(const ItemCCTVNew& screen, int row) {
        ItemCCTVNewRoadCell* cell = rowCell(screen, row);
        // The assertion returns from this helper only, which is why it has to be void. The calling
        // test goes on with the failure recorded.
        ASSERT_NE(cell, nullptr);
        host->tap(testsupport::centreOnScreen(*cell));
        // The tiles in view are collected once, before the wait below begins, so the tap's work
        // must have replaced the old road's tiles by then.
        settleAll();
        EXPECT_TRUE(waitUntilLoaded(screen.pager->tilesInView()));
    }
    // The index in attachRoadList is also the table row, so the result can go straight to tapRow.
    // The first of several equal names wins, a road without a name does not match, and -1 means
    // that there is no such row.
    static int rowOf(const ItemCCTVNew& screen, const std::string& roadName) {
        for (size_t i = 0; i < screen.attachRoadList.size(); ++i)
            if (screen.attachRoadList[i]->roadName == roadName) return int(i);
        return -1;
    }
    // The first road of the city with exactly `count` cameras.
    static std::string roadWithCameras(size_t count) {
        for (const auto& road : sampleserver::cityMap().roads)
            if (sampleserver::cityCameras().onRoad(road.name).size() == count) return road.name;
        // An empty name stands for no match; the caller has to check it before looking for a row.
        return {};
    }
    // Ids of a run of cameras, sorted: their pictures are asked for side by side, in no set order.
    static Strings idsOf(const EtyCCTVList& cameras, size_t from, size_t to) {
        Strings ids;
        // The range is half open and stops at the list's end: 0 to 4 takes the first four, and 0
        // to 99 takes the whole of a shorter list. A camera without an id still adds an empty
        // entry, so the count stays right.
        for (size_t i = from; i < to && i < cameras.size(); ++i)
            ids.push_back(cameras[i]->cctvID.value_or(""));
        std::ranges::sort(ids);
        return ids;
    }
    void flingPager(const ItemCCTVNew& screen, double dx) {
        // A negative dx pulls the content left, towards the next page, and a positive one goes
        // back. With the pager 320 wide, the 200 points that the tests use are more than half a
        // page.
        const platform::Point centre = testsupport::centreOnScreen(*screen.sc);
        host->drag(centre, {centre.x + dx, centre.y}, 0.1);
        host->wait(2);  // the page snap glides on the clock
        settleAll();
        EXPECT_TRUE(waitUntilLoaded(screen.pager->tilesInView()));
    }
    std::string firstServerRoad() const { return sampleserver::cityMap().roads.front().name; }
};

TEST_F(RoadCamerasTest, WithoutAFixTheFirstRoadIsChosenAndOnlyItsFirstPageIsAskedFor) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->attachRoadList.empty());
    EXPECT_EQ(screen->attachRoadList.front()->roadName, firstServerRoad());
    EXPECT_EQ(screen->currentSelected, screen->attachRoadList.front());
    // Both lists are compared whole, so a second camera list or another early request fails here
    // too. The roads have to come first, because the camera request needs the chosen road.
    EXPECT_EQ(apiRequests(), (Strings{"poi/fetchCameraRoads", "poi/fetchCameraByName"}));
    // A page holds four tiles, two across and two down. Cameras 0 to 3 are therefore the whole of
    // the first page, and a picture fetched ahead for page two would break the match.
    EXPECT_EQ(snapshotRequests(), idsOf(screen->attachCCTVS, 0, 4));
    ItemCCTVNewRoadCell* chosen = rowCell(*screen, 0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_FALSE(chosen->imgVArrow->isHidden());
    EXPECT_TRUE(rowCell(*screen, 1)->imgVArrow->isHidden());
}

// A road of twenty thousand cameras (the road's few over and over, each copy a camera of its own): the
// pager holds views for the page shown and the pages beside it and asks only for the pictures shown,
// so leaving the road takes away only those views.
TEST_F(RoadCamerasTest, ARoadOfTwentyThousandCamerasCostsWhatThePagerShows) {
    // At four tiles a page this makes 5000 full pages and a last one with a single tile.
    constexpr size_t kCameras = 20001;
    // Four tiles on the shown page and on one page to either side: 3 x 4 = 12. It is an upper
    // bound, as the first page has a neighbour on one side only.
    constexpr long kThreePages = 12;
    // Set before the screen opens, because opening it already fetches the first road's cameras.
    sampleserver::lengthenAnswers(server(), "poi/fetchCameraByName", "poiid", kCameras);
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->attachCCTVS.size(), kCameras);
    const auto pictureViews = [&] { return testsupport::directSubviewsOfType<ImageUrlView>(*screen->sc); };
    // The distinct pictures of a run of tiles, as the server's log names them.
    const auto picturesOf = [&](size_t from, size_t to) {
        Strings ids;
        for (size_t i = from; i < to; ++i) {
            // The copies have ids of their own but show the picture of the camera they repeat, so
            // the name is cut from the address: "/pictures/cameras/c7.jpg" gives "c7".
            const std::string& url = *screen->attachCCTVS[i]->cctvURL;
            const size_t start = url.find("/pictures/cameras/") + std::string("/pictures/cameras/").size();
            ids.push_back(url.substr(start, url.find('.', start) - start));
        }
        std::ranges::sort(ids);
        // A road with fewer than four cameras repeats a picture within one page. Dropping repeats
        // needs the sort above, as unique removes only equal neighbours.
        ids.erase(std::ranges::unique(ids).begin(), ids.end());
        return ids;
    };
    EXPECT_LE(pictureViews(), kThreePages);
    EXPECT_EQ(snapshotRequests(), picturesOf(0, 4));
    flingPager(*screen, -200);
    EXPECT_EQ(screen->currentPage, 1);
    // The log has not been cleared since the screen opened, so it holds both pages: tiles 0 to 3
    // from the opening and 4 to 7 from the fling.
    EXPECT_EQ(snapshotRequests(), picturesOf(0, 8));
    EXPECT_LE(pictureViews(), kThreePages);

    tapRow(*screen, 1);  // the next road, as long
    EXPECT_EQ(screen->currentSelected, screen->attachRoadList[1]);
    // The fling left the pager on page 1, so zero shows that choosing a road starts again from the
    // first page.
    EXPECT_EQ(screen->currentPage, 0);
    EXPECT_LE(pictureViews(), kThreePages);
    EXPECT_LE(screen->pager->viewsMade(), kThreePages);
}

// The pager opened from a tile of that road: picture views only for the shown page and those beside it,
// reused as the pages go by; only a shown page asks for its picture, and a page that leaves gives its
// fetch up.
TEST_F(RoadCamerasTest, ThePagerOverTwentyThousandCamerasHasPictureViewsOnlyBesideTheShownPage) {
    // kFar is an index from zero, and the page after it is used as well, so it has to stay below
    // kCameras - 1.
    constexpr size_t kCameras = 20001, kFar = 15003;
    sampleserver::lengthenAnswers(server(), "poi/fetchCameraByName", "poiid", kCameras);
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Tile 1 is used because its page has a neighbour on both sides, which gives the three views
    // counted below: pages 0, 1 and 2.
    host->tap(testsupport::centreOnScreen(*screen->pager->tileView(1)));
    host->settle();
    const auto pop = popOver(*screen);
    ASSERT_NE(pop, nullptr);
    // The pager spans the road's whole list, not just the four tiles it was opened from.
    ASSERT_EQ(pop->pageV->getCount(), int(kCameras));
    const auto settleLoads = [&] {
        EXPECT_TRUE(waitForMain([&] {
            // The views are collected anew on each try, since the set of them can change while the
            // wait runs.
            return std::ranges::none_of(pop->pictureViews(),
                                        [](const auto& view) { return view->isGetting(); });
        }));
        host->settle();
    };
    settleLoads();
    EXPECT_EQ(pop->pictureViews().size(), 3u);

    // Far along, the page's picture is asked for and given up as the page leaves before it came.
    const auto& far = *screen->attachCCTVS[kFar];
    const std::string url = far.cctvURL.value_or("");
    // The path runs from "/pictures/" up to the query: ".../pictures/cameras/c7.jpg?x=1" gives
    // "/pictures/cameras/c7.jpg". Without a question mark the length becomes larger than what is
    // left, and substr then takes the rest.
    const size_t path = url.find("/pictures/");
    const auto held =
        testsupport::HeldAnswers::holdAsServed(server(), url.substr(path, url.find('?') - path));
    // From here on the log holds what the far pages ask for, which the comparison at the end of
    // the test relies on.
    server().clearRequests();
    pop->pageV->scrollToIndex(int(kFar), false);
    // Title and time come from the camera record, so they have to be right while the picture is
    // still held back.
    EXPECT_EQ(pop->lbTitle->text(), far.cctvName.value_or(""));
    EXPECT_EQ(pop->lbTime->text(), far.modified.value_or(""));
    // The page may be left only once its request has reached the server; otherwise the check below
    // could pass without a fetch ever having been given up.
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    // Page 1 is now thousands of pages away, so its view must have been dropped or taken over by
    // another page.
    EXPECT_EQ(pop->pictureViewOf(1), nullptr);
    pop->pageV->scrollToIndex(1, false);  // which shows the picture it loaded before
    // The answer is still held at this point, so a count of zero means that leaving the page ended
    // the fetch, not that the picture arrived.
    EXPECT_EQ(ImageUrlFetches::shared().fetchesUnderWay(), 0u);
    // Let go now so that the picture can come when the far page is shown again below.
    held->release();
    settleLoads();

    // Back there by a swipe from the page after it, which it shows and keeps on its camera.
    pop->pageV->scrollToIndex(int(kFar) + 1, false);
    settleLoads();
    const platform::Point centre = testsupport::centreOnScreen(*pop->pageContainerV);
    // The finger moves 200 points to the right, which brings in the page before: from index 15004
    // to 15003.
    host->drag({centre.x - 100, centre.y}, {centre.x + 100, centre.y}, 0.1);
    host->wait(2);
    settleLoads();
    EXPECT_EQ(pop->pageV->getCurrentIndex(), int(kFar));
    EXPECT_EQ(pop->lbTitle->text(), far.cctvName.value_or(""));
    ASSERT_NE(pop->pictureViewOf(kFar), nullptr);
    // The loaded picture is kept on the camera record, and the view must show that same image
    // instead of a second copy.
    EXPECT_NE(far.tempGetImg, nullptr);
    EXPECT_EQ(pop->pictureViewOf(kFar)->getInnerImg(), far.tempGetImg);
    // Only the pages shown asked for pictures: the far one (twice) and the one after it.
    Strings shownPictures;
    for (const size_t shown : {kFar, kFar + 1})
        shownPictures.push_back(screen->attachCCTVS[shown]->cctvID.value_or(""));
    // A copy's id is the original's id, a dash and a suffix, while the log names the original's
    // picture: "c7-12" becomes "c7". An id without a dash stays whole.
    for (auto& id : shownPictures) id = id.substr(0, id.find('-'));
    Strings asked = snapshotRequests();
    // The far picture was asked for twice, once for the fetch given up and once after the swipe.
    // Equal ids must stand side by side here for the repeat to go.
    asked.erase(std::ranges::unique(asked).begin(), asked.end());
    std::ranges::sort(shownPictures);
    EXPECT_EQ(asked, shownPictures);
    EXPECT_LE(pop->pictureViews().size(), 3u);
    EXPECT_LE(pop->pageV->pageViewsMade(), 4);
}

TEST_F(RoadCamerasTest, WithAFixTheNearbyRowIsFirstChosenAndCountsItsCameras) {
    const auto& camera = sampleserver::cityCameras().cameras.front();
    // The position has to be set before the screen opens, because the first row and the first
    // request depend on it. Standing exactly at a camera makes sure that there is one nearby.
    EtyModal::sharedModal().beenGetLocation = true;
    EtyModal::sharedModal().setCurrentCoor({camera.point.latitude, camera.point.longitude});
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    const auto& nearby = screen->attachRoadList.front();
    EXPECT_EQ(nearby->roadName, "附近快拍");
    EXPECT_TRUE(ItemCCTVNew::isNearbyRow(*nearby));
    EXPECT_EQ(screen->currentSelected, nearby);
    // With a position the nearby request takes the place of the request by road name; the two are
    // not both sent.
    EXPECT_EQ(apiRequests(), (Strings{"poi/fetchCameraRoads", "poi/fetchAroundCameraTwelveNew"}));
    ASSERT_FALSE(screen->attachCCTVS.empty());
    // The nearby row's number has to agree with the cameras that were loaded for it.
    EXPECT_EQ(rowCell(*screen, 0)->lbNum->text(), std::to_string(screen->attachCCTVS.size()));
    // The nearby row pushes the city's roads down by one, so the server's first road is at row 1.
    EXPECT_EQ(rowCell(*screen, 1)->lbTitle->text(), firstServerRoad());
}

TEST_F(RoadCamerasTest, FiveCamerasMakeTwoPagesAndAFlingAsksOnlyForTheRestingPage) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    const std::string road = roadWithCameras(5);
    ASSERT_FALSE(road.empty());
    // Drops the opening road's pictures from the log, so the lists below hold this road's ids
    // alone.
    server().clearRequests();
    tapRow(*screen, rowOf(*screen, road));
    ASSERT_EQ(screen->attachCCTVS.size(), 5u);
    // The pager is 320 x 280: columns 160 wide, rows 130 apart.
    const Rect frames[] = {Rect::make(15, 10, 130, 106), Rect::make(175, 10, 130, 106),
                           Rect::make(15, 140, 130, 106), Rect::make(175, 140, 130, 106),
                           Rect::make(335, 10, 130, 106)};
    // Tile i is on page i / 4, in column i % 2 and row i % 4 / 2. Tile 3 lies at 160 + 15 = 175
    // across and 10 + 130 = 140 down; tile 4 opens the second page at 320 + 15 = 335. The streamed
    // index names the tile that is off.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(screen->pager->tileView(int(i))->frame(), frames[i]) << i;
    ASSERT_NE(screen->lbNavi, nullptr);
    EXPECT_EQ(screen->lbNavi->text(), "1/2");
    EXPECT_EQ(snapshotRequests(), idsOf(screen->attachCCTVS, 0, 4));

    flingPager(*screen, -200);
    EXPECT_EQ(screen->lbNavi->text(), "2/2");
    EXPECT_EQ(screen->currentPage, 1);
    // The second page holds only the fifth camera, so the log grows from four ids to five.
    EXPECT_EQ(snapshotRequests(), idsOf(screen->attachCCTVS, 0, 5));

    flingPager(*screen, 200);  // back to pictures it has: nothing more is asked
    EXPECT_EQ(screen->lbNavi->text(), "1/2");
    EXPECT_EQ(snapshotRequests(), idsOf(screen->attachCCTVS, 0, 5));
    // The fifth camera keeps its picture on its record although its page has been left, which is
    // what lets a return go without a fetch.
    EXPECT_TRUE(screen->attachCCTVS[4]->tempGetImg != nullptr);
}

TEST_F(RoadCamerasTest, FailedSnapshotShowsTheErrorPictureAndStillOpensThePager) {
    const auto cameras = sampleserver::cityCameras().onRoad(firstServerRoad());
    ASSERT_GE(cameras.size(), 2u);
    // The first page loads as the screen opens, so the fault is set beforehand. It hits the road's
    // second camera, which is the pager's tile 1.
    server().setFault("/pictures/cameras/" + cameras[1]->id + ".jpg", sampleserver::Fault::HtmlPage);
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    const auto& failed = screen->pager->tileView(1);
    EXPECT_EQ(failed->image(), EtyModal::getErrImg());
    // The error picture belongs to the tile alone. The record stays empty, so it does not pass for
    // a loaded picture.
    EXPECT_EQ(screen->attachCCTVS[1]->tempGetImg, nullptr);
    ASSERT_TRUE(failed->isUserInteractionEnabled());
    host->tap(testsupport::centreOnScreen(*failed));
    host->settle();
    const auto pop = popOver(*screen);
    ASSERT_NE(pop, nullptr);
    // The pager must open on the tapped camera and hold the road's whole list, even though that
    // camera has no picture.
    EXPECT_EQ(pop->lbTitle->text(), screen->attachCCTVS[1]->cctvName.value_or(""));
    EXPECT_EQ(pop->attachList.size(), screen->attachCCTVS.size());
}

TEST_F(RoadCamerasTest, PicturesFromTheCacheAreKeptOnTheCamerasSoTheyCanBeShared) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The shown pictures are stored off the main thread; the cache has them once their files are written.
    ASSERT_TRUE(waitForMain([&] {
        // These are the first page's cameras; begin() + 4 needs a road with at least four of them.
        return std::all_of(
            screen->attachCCTVS.begin(), screen->attachCCTVS.begin() + 4, [](const auto& camera) {
                return ZelCacheImage::sharedObj().getCacheImageBykey(camera->cctvURL.value_or("")) != nullptr;
            });
    }));
    tapRow(*screen, 1);
    ASSERT_TRUE(testsupport::waitUntilQuiet());  // no picture of this road is still on its way to the log
    server().clearRequests();
    tapRow(*screen, 0);  // the same road again: new camera records, pictures in the cache
    // An empty log proves nothing while a request could still be under way, so the test waits
    // again before reading it.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(snapshotRequests(), Strings{});
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(screen->attachCCTVS[i]->tempGetImg, nullptr) << i;
        // Tile and record must hold the same image, as the share action further down works without
        // another fetch.
        EXPECT_EQ(screen->attachCCTVS[i]->tempGetImg, screen->pager->tileView(int(i))->image()) << i;
    }
    host->tap(testsupport::centreOnScreen(*screen->pager->tileView(0)));
    host->settle();
    const auto pop = popOver(*screen);
    ASSERT_NE(pop, nullptr);
    pop->sharedAction();
    host->settle();
    EXPECT_TRUE(shows("选择"));
    // This is the message for a picture that has not loaded; it must not appear in place of the
    // sheet.
    EXPECT_FALSE(shows("尚未加载图片成功"));
    closeMessage();  // the sheet's "返回"
}

TEST_F(RoadCamerasTest, TappingTheChosenRowAgainSendsNothing) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    server().clearRequests();
    tapRow(*screen, 0);
    EXPECT_TRUE(server().requests().empty());
    // The counter-check: a tap on another row does reach the log, so the empty log above was not
    // due to taps that miss.
    tapRow(*screen, 1);
    EXPECT_EQ(apiRequests(), (Strings{"poi/fetchCameraByName"}));
}

TEST_F(RoadCamerasTest, ARoadChosenWhileAnotherRoadsCamerasAreOutShowsOnlyItsOwn) {
    // Taken before a hold replaces the handler, so both rounds can still give the server's real
    // answer.
    const auto served = server().handlerOf("poi/fetchCameraByName");
    // How the first road's late answer comes: its cameras, or a refusal.
    for (const bool refused : {false, true}) {
        const auto screen = openScreen();
        ASSERT_NE(screen, nullptr);
        // Row 0 is chosen on opening and tapping it again would send nothing, so the two roads
        // come from the rows after it.
        const auto first = screen->attachRoadList[1], second = screen->attachRoadList[2];
        // Placed after the screen has opened, since opening waits for a camera list of its own. In
        // the second round the first road's request is refused, while the second road is served in
        // both.
        const auto held = testsupport::HeldAnswers::hold(
            server(), "poi/fetchCameraByName",
            [served, refused, firstName = first->roadName](const sampleserver::Request& request) {
                return refused && request.field("roadname") == firstName
                           ? sampleserver::Answer::refused("操作失败")
                           : served(request);
            });
        // tapRow would wait for cameras that are being held back, so the row is tapped by hand.
        auto* row = rowCell(*screen, 1);
        ASSERT_NE(row, nullptr);
        host->tap(testsupport::centreOnScreen(*row));
        ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
        EXPECT_FALSE(screen->tbV->isUserInteractionEnabled()) << "rows wait while a road loads";

        screen->chooseRoad(second);  // as another way in than the rows would
        ASSERT_TRUE(waitForMain([&] { return held->waiting() == 2; }));
        held->releaseOldest();        // the first road's answer lands while the second's is still out
        ASSERT_TRUE(waitForMain([] {  // its answer taken in, the second's transfer the only one left
            return platform::HttpTransport::shared().transfersUnfinished() == 1 &&
                   !platform::RunLoop::main().hasPostedTasks();
        }));
        // The late answer must leave no trace, whether it brought cameras or a refusal: no tiles
        // and no message, with the spinner and the row lock still kept for the second road.
        EXPECT_EQ(screen->pager->tileCount(), 0) << refused;
        EXPECT_TRUE(screen->actVTop->isAnimating()) << refused;
        EXPECT_FALSE(screen->tbV->isUserInteractionEnabled()) << refused;
        EXPECT_FALSE(shows("获取失败")) << refused;

        held->release();
        settleAll();
        EXPECT_TRUE(waitUntilLoaded(screen->pager->tilesInView()));
        EXPECT_EQ(screen->currentSelected, second);
        EXPECT_EQ(idsOf(screen->attachCCTVS, 0, 99),
                  idsOf(camerasOfRoad(second->roadName.value_or("")), 0, 99))
            << refused;
        EXPECT_FALSE(screen->actVTop->isAnimating());
        EXPECT_TRUE(screen->tbV->isUserInteractionEnabled());
        // The next round opens a new screen, so this one is taken off first and the clock moves on
        // a second.
        navigation->popViewController(false);
        host->wait(1);
    }
}

TEST_F(RoadCamerasTest, AListThatFailsLeavesThePagerEmptyWithoutALabelAndTheRowChosen) {
    struct Case {
        sampleserver::Fault fault;
        const char* message;
    };
    for (const Case c : {Case{sampleserver::Fault::Refused, "获取失败"},
                         Case{sampleserver::Fault::HtmlPage, "网络连接失败"}}) {
        const auto screen = openScreen();
        ASSERT_NE(screen, nullptr);
        // Set after opening, so the first road still loads and it is the tapped road's list that
        // fails.
        server().setFault("poi/fetchCameraByName", c.fault);
        tapRow(*screen, 1);
        EXPECT_TRUE(shows(c.message)) << c.message;
        EXPECT_EQ(screen->pager->tileCount(), 0);
        // With no tiles there are no pages to count, so the label is gone altogether and not
        // merely blank. The row stays chosen and can be tapped again.
        EXPECT_EQ(screen->lbNavi, nullptr);
        EXPECT_EQ(screen->currentSelected, screen->attachRoadList[1]);
        EXPECT_TRUE(screen->tbV->isUserInteractionEnabled());
        EXPECT_FALSE(screen->actVTop->isAnimating());
        closeMessage();
        // The next round's opening waits for a working camera list, so the fault must not outlast
        // this one.
        server().clearFaults();
        navigation->popViewController(false);
        host->wait(1);
    }
}

TEST_F(RoadCamerasTest, FavouritesButtonSaysSoWithoutFavouritesAndOpensThemOtherwise) {
    const auto screen = openScreen();
    ASSERT_NE(screen, nullptr);
    host->wait(1);  // past the navigation guard of the push
    auto* controller = dynamic_cast<CommonController*>(navigation->topViewController());
    platform::Button* right = controller->bar()->currentRightButton();
    ASSERT_NE(right, nullptr);
    host->tap(testsupport::centreOnScreen(*right));
    host->settle();
    EXPECT_TRUE(shows("尚未收藏任何快拍"));
    EXPECT_EQ(navigation->topViewController(), controller);
    closeMessage();

    // The screen stays open and the button is the same one, so its action has to look up the
    // favourites at the tap, not when the screen was made.
    EtyModal::sharedModal().setFaviCCTVList(
        std::make_shared<EtyCCTVList>(EtyCCTVList{screen->attachCCTVS[0]}));
    host->wait(2);
    host->tap(testsupport::centreOnScreen(*right));
    settleAll();
    ASSERT_NE(navigation->topViewController(), controller);
    EXPECT_NE(topScreen<ItemFaviCCTVView>(), nullptr);
}

}  // namespace

namespace {

// These tests make cells straight from records, so they need the app's set-up but no camera
// screen.
class RoadCellTest : public testsupport::AppTest {};

TEST_F(RoadCellTest, RowsShowNameAndCountNullSafeAndOnlyTheChosenLookShowsTheArrow) {
    auto road = EtyRoad::createNew("人民路");
    road->cctvNum = "9";
    auto unnamed = EtyRoad::createNew(std::nullopt);
    EtyVMSRoad signs;
    signs.roadname = "中山路";
    signs.boardnum = "3";
    struct Case {
        std::shared_ptr<ItemCCTVNewRoadCell> cell;
        const char* title;
        const char* number;
    };
    // A road's count goes into the number label. A sign road's count joins its title instead, 3
    // giving "中山路(3)", and leaves the number label empty. A road without name or count shows two
    // empty texts.
    const Case cases[] = {{ItemCCTVNewRoadCell::initCellWithEty(*road), "人民路", "9"},
                          {ItemCCTVNewRoadCell::initCellWithEty(*unnamed), "", ""},
                          {ItemCCTVNewRoadCell::initCellWithVMSRoadEty(signs), "中山路(3)", ""}};
    for (const Case& c : cases) {
        ASSERT_NE(c.cell, nullptr);
        EXPECT_EQ(c.cell->lbTitle->text(), c.title);
        EXPECT_EQ(c.cell->lbNum->text(), c.number);
        EXPECT_TRUE(c.cell->imgVArrow->isHidden());
    }
    // A missing number must clear the "9" that the cell already shows, not leave it standing.
    cases[0].cell->changeNumString(std::nullopt);
    EXPECT_EQ(cases[0].cell->lbNum->text(), "");
    cases[0].cell->confiSelectState();
    EXPECT_FALSE(cases[0].cell->imgVArrow->isHidden());
    EXPECT_EQ(cases[0].cell->lbTitle->textColor(), GlobalFunction::getColorFromR(27, 177, 233));
    // The sign rows have a chosen look of their own, which also sets the arrow's image.
    cases[2].cell->confiSelectVMSState();
    EXPECT_FALSE(cases[2].cell->imgVArrow->isHidden());
    EXPECT_EQ(cases[2].cell->imgVArrow->image(), platform::imageNamed("cellSelectBlue"));
}

}  // namespace
