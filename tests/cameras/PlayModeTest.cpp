/*
 * Runs camera play mode end to end: a source row is chosen, its camera list is loaded, and pages
 * of one or four pictures show it. The fix that lets near-by be chosen by itself lives in the
 * shared EtyModal, so tests that rely on it call giveAFix before opening the screen. Time moves
 * through host->wait, which lets the tests stop just short of a delay and then step past it. Tiles
 * take taps once their pictures are in, hence the settlePictures calls before a tile is tapped.
 */
#include "cameras/CreateMyRouteViewController.h"
#include "cameras/MyRouteViewController.h"
#include "model/EtyModal.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/draw/Renderer.h"
#include "tests/cameras/PlayModeFixture.h"
#include "tests/support/Require.h"
#include "tools/sample-server/LongAnswer.h"
#include "ui/ImageUrlView.h"
#include "ui/ViewFrame.h"

#include <algorithm>
#include <set>

namespace {

using playmode::PlayModeTest;

// Places the device on the city's first camera, so a near-by search has something to find. The
// flag and the coordinates are set together, as a fix consists of both.
void giveAFix() {
    const auto& near = sampleserver::cityCameras().cameras.front();
    EtyModal::sharedModal().beenGetLocation = true;
    EtyModal::sharedModal().setCurrentCoor({near.point.latitude, near.point.longitude});
}

// The width over the height of what a tile draws of its picture: the columns and rows inside its
// 2-point edge that hold anything but the tile's black.
double drawnAspect(const platform::View& tile) {
    const auto shot = platform::Renderer::snapshot(tile, 1);
    // Without a snapshot the result is 0, which cannot come near a real picture's aspect, so the
    // caller's check fails.
    if (!shot) return 0;
    // The bounds start inside out. If no pixel qualifies they stay that way, and the last line
    // returns 0 instead of dividing.
    int left = shot->width(), right = -1, topRow = shot->height(), bottom = -1;
    for (int y = 2; y < shot->height() - 2; ++y) {
        for (int x = 2; x < shot->width() - 2; ++x) {
            const std::uint32_t p = shot->pixel(x, y);
            // Takes the brightest of the three low bytes and leaves the top byte out: 0x0f0f0f is
            // skipped, while 0x100000 counts as picture.
            if (std::max({p >> 16 & 0xff, p >> 8 & 0xff, p & 0xff}) < 16) continue;  // near black
            left = std::min(left, x), right = std::max(right, x);
            topRow = std::min(topRow, y), bottom = std::max(bottom, y);
        }
    }
    // Both bounds are inclusive, hence the + 1: columns 10 to 109 are 100 wide.
    return right < left ? 0 : double(right - left + 1) / double(bottom - topRow + 1);
}

TEST_F(PlayModeTest, SourceRowsAreNearbyTheRouteRowsAndRoadsByScreenHeight) {
    addRouteOfCameras("早高峰", 3);
    giveAFix();
    struct Case {
        double height;
        std::vector<std::string> rows;
    };
    // With one saved route, the lower screen has room for one "create" row and the taller one for
    // two. The road row stays last in both.
    const Case cases[] = {
        {480, {"附近监控照片", "早高峰", "创建我的路线", "道路监控"}},
        {568, {"附近监控照片", "早高峰", "创建我的路线", "创建我的路线", "道路监控"}},
    };
    for (const auto& [height, rows] : cases) {
        useScreenHeight(height);
        const auto view = openPlayMode();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(testsupport::require(topScreen<ItemCCTVView>().get(), "the play-mode screen").titleString(),
                  "监控快拍");
        EXPECT_EQ(sourceRows(*view), rows) << height;
        host->wait(0.3);  // the near-by source, chosen by itself
        settle();
        // The tile has to hold its picture before its drawing is measured.
        settlePictures(*view);
        // The snapshot keeps its own aspect, however wide the tile is.
        ASSERT_FALSE(view->tilesWithViews().empty());
        const auto& tile = *view->tileOf(0);
        const auto picture = tile.image();
        ASSERT_NE(picture, nullptr) << height;
        // The bounds are counted in whole pixels, so the aspect can only match roughly; 0.03
        // allows for that.
        EXPECT_NEAR(drawnAspect(tile), double(picture->width()) / picture->height(), 0.03) << height;
        EXPECT_TRUE(shot("play-mode-" + std::to_string(int(height))));
        // Clears the screen, so the next case builds a fresh one at its own height.
        navigation->popToRootViewController(false);
    }
}

TEST_F(PlayModeTest, WithAFixNearbyIsChosenATwoTenthsSecondAfterTheRoutesArrive) {
    giveAFix();
    // Opened directly rather than through openPlayMode, so that no settle() comes between the
    // arrival of the routes and the timed steps below.
    ASSERT_TRUE(ScreenRegistry::shared().open(ItemCCTVView::kClassName));
    ASSERT_TRUE(waitForMain([] { return requestsTo("userroute/fetchRouteNames").size() == 1; }));
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    // Lets the arrived route answer be handled, since the delay is measured from there.
    platform::RunLoop::main().runUntilIdle();
    // 0.19 seconds is just short of the 0.2 second delay, and the 0.02 added below brings the
    // total to 0.21, just past it.
    host->wait(0.19);
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(requestsTo(kNearCameras).size(), 0u);
    host->wait(0.02);
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(requestsTo(kNearCameras).size(), 1u);
    settle();
    const auto view = testsupport::require(topScreen<ItemCCTVView>().get(), "the play-mode screen").contentV;
    EXPECT_EQ(view->currentSelectedTempEty->tempMarkType, EtyRoad::kMarkNear);
    ASSERT_NE(view->cctvlist, nullptr);
    EXPECT_FALSE(view->cctvlist->empty());

    // The near-by row again while its cameras show: nothing is asked for.
    EXPECT_TRUE(tapSourceRow(*view, 0));
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(requestsTo(kNearCameras).size(), 1u);
}

TEST_F(PlayModeTest, ARouteChosenWhileTheNearbyListIsOutKeepsItsCamerasWhenThatListArrives) {
    addRouteOfCameras("早高峰", 3);
    giveAFix();
    // The near-by answer is kept back on the server, which leaves that load unfinished until
    // release() is called.
    const auto nearby = testsupport::HeldAnswers::holdAsServed(server(), kNearCameras);
    ASSERT_TRUE(ScreenRegistry::shared().open(ItemCCTVView::kClassName));
    ASSERT_TRUE(waitForMain([] { return requestsTo("userroute/fetchRouteNames").size() == 1; }));
    ASSERT_TRUE(testsupport::waitUntilQuiet());  // the routes have arrived
    host->wait(0.3);                             // and the near-by source is chosen by itself
    // One waiting answer proves that the near-by request has gone out before the route is chosen.
    ASSERT_TRUE(waitForMain([&] { return nearby->waiting() == 1; }));
    const auto view = testsupport::require(topScreen<ItemCCTVView>().get(), "the play-mode screen").contentV;

    // Taps wait while a list loads; the route editor's report back still chooses a row.
    host->tap(testsupport::centreOnScreen(testsupport::require(
        view->tbView->cellForRowAtIndexPath(platform::IndexPath::forRow(1, 0)), "the route row")));
    // The one open transfer is the held near-by list, so the tap on the route row has started
    // nothing.
    EXPECT_EQ(platform::HttpTransport::shared().transfersUnfinished(), 1);
    view->selectSourceRow(1);
    // cctvlist may be null while nothing has loaded, so it is tested before its size is read.
    ASSERT_TRUE(waitForMain([&] { return view->cctvlist && view->cctvlist->size() == 3; }));
    // The older answer now arrives last. It must not replace the three cameras of the route chosen
    // after it was asked for.
    nearby->release();
    settle();
    EXPECT_EQ(view->currentSelectedTempEty->tempMarkType, EtyRoad::kMarkRoute);
    ASSERT_NE(view->cctvlist, nullptr);
    EXPECT_EQ(view->cctvlist->size(), 3u);
    EXPECT_EQ(counter(*view), "1/3");
}

TEST_F(PlayModeTest, WithoutAFixNothingIsChosenAndTheNearbyRowSaysSo) {
    const auto view = openPlayMode();
    ASSERT_NE(view, nullptr);
    // Far longer than the 0.2 second delay after which near-by would be chosen if there were a
    // fix.
    host->wait(1);
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_EQ(requestsTo(kNearCameras).size(), 0u);
    // No page view exists until a source has been chosen.
    EXPECT_EQ(view->currentpageView, nullptr);
    EXPECT_TRUE(tapSourceRow(*view, 0));
    EXPECT_TRUE(shows("尚未定位成功"));
    closeMessage();
}

TEST_F(PlayModeTest, NineCamerasPageByOneOrFourAndATileTapSwitchesBetweenThem) {
    addRouteOfCameras("九个路口", 9);
    const auto view = openPlayMode();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(tapSourceRow(*view, 1));
    ASSERT_NE(view->currentpageView, nullptr);
    EXPECT_EQ(view->currentpageView->getCount(), 9);  // one picture a page at first
    EXPECT_EQ(counter(*view), "1/9");
    settlePictures(*view);
    EXPECT_TRUE(shot("play-mode-one-a-page"));

    // Tile 0 gives four a page: 3 pages.
    ASSERT_TRUE(tapView(*view->tileOf(0)));
    EXPECT_EQ(view->showMode, 1);
    // Nine cameras at four a page need 3 pages, the last holding a single camera. In this mode the
    // counter ends in "页" and the name label shows the route instead of a camera.
    EXPECT_EQ(view->currentpageView->getCount(), 3);
    EXPECT_EQ(counter(*view), "1/3页");
    EXPECT_EQ(view->lbNames->text(), "九个路口");

    view->currentpageView->scrollToIndex(1, true);
    host->wait(1);  // the glide ends, and the second page's pictures are asked for
    settlePictures(*view);
    EXPECT_EQ(counter(*view), "2/3页");
    // Tiles are numbered by camera across the pages, so the second page holds 4 to 7.
    for (int tile = 4; tile < 8; ++tile) EXPECT_TRUE(view->tileOf(tile)->beenGetImage()) << tile;
    EXPECT_FALSE(view->tileOf(8)->beenGetImage());  // the third page is not asked for yet
    EXPECT_TRUE(shot("play-mode-four-a-page"));
    ASSERT_TRUE(tapView(*view->tileOf(4)));
    EXPECT_EQ(view->showMode, 0);
    // Going back to one a page lands on the tapped camera: index 4, shown as 5/9.
    EXPECT_EQ(view->currentpageView->getCurrentIndex(), 4);
    EXPECT_EQ(counter(*view), "5/9");
    const auto& camera = *(*view->cctvlist)[4];
    EXPECT_EQ(view->lbNames->text(), camera.roadName.value_or("") + ":" + camera.cctvName.value_or(""));

    settlePictures(*view);
    ASSERT_TRUE(tapView(*view->tileOf(4)));
    EXPECT_EQ(view->showMode, 1);
    // Camera 4 lies on page 4 / 4 = 1, so the counter reads 2/3.
    EXPECT_EQ(view->currentpageView->getCurrentIndex(), 1);
    EXPECT_EQ(counter(*view), "2/3页");
}

// Twenty thousand cameras near by (the city's few over and over, each copy a camera of its own, sharing
// its picture): tiles only for the page shown and those beside it, reused as the pages go by, and only
// the pages shown ask for pictures, one camera a page or four.
TEST_F(PlayModeTest, TwentyThousandCamerasNearByHaveTilesOnlyBesideTheShownPage) {
    constexpr size_t kCameras = 20000;
    // The handler in place is fetched while the arguments are evaluated, before handle() installs
    // the new one. The lambda thus wraps the original answer and does not call itself.
    server().handle(kNearCameras,
                    [served = server().handlerOf(kNearCameras)](const sampleserver::Request& asked) {
                        return sampleserver::lengthened(served(asked), kCameras, "poiid");
                    });
    giveAFix();
    const auto view = openPlayMode();
    ASSERT_NE(view, nullptr);
    host->wait(0.3);  // the near-by source, chosen by itself
    settle();
    ASSERT_NE(view->cctvlist, nullptr);
    ASSERT_EQ(view->cctvlist->size(), kCameras);
    settlePictures(*view);
    EXPECT_EQ(view->currentpageView->getCount(), int(kCameras));
    // The first page has a neighbour on one side only, so two tiles exist; in the middle of the
    // list it is three.
    EXPECT_EQ(view->tilesWithViews().size(), 2u);
    const auto& cameras = *view->cctvlist;
    const auto pictureOf = [&](size_t camera) { return cameras[camera]->cctvURL.value_or(""); };
    // Collects distinct paths, because copies of a camera share a picture and the number of
    // requests would say little.
    const auto picturesAsked = [&] {
        std::set<std::string> paths;
        for (const auto& asked : server().requests())
            if (asked.path.starts_with("/pictures/")) paths.insert(asked.path);
        return paths;
    };
    // Here `last` is included. The path runs from "/pictures/" up to the query; without a "?" the
    // length wraps to a huge value and substr takes the rest. A URL without "/pictures/" would
    // make substr throw.
    const auto pathsOf = [&](size_t first, size_t last) {
        std::set<std::string> paths;
        for (size_t camera = first; camera <= last; ++camera) {
            const std::string url = pictureOf(camera);
            const size_t path = url.find("/pictures/");
            paths.insert(url.substr(path, url.find('?') - path));
        }
        return paths;
    };
    // A page far on whose picture is not the first page's, glided to across all the pages between.
    size_t far = 15000;
    while (pictureOf(far) == pictureOf(0)) ++far;
    // Cleared so that the pictures counted below belong to the glide and the page it ends on.
    server().clearRequests();
    view->currentpageView->scrollToIndex(int(far));
    host->wait(1);
    settlePictures(*view);
    EXPECT_EQ(counter(*view), std::to_string(far + 1) + "/20000");
    EXPECT_EQ(view->lbNames->text(),
              cameras[far]->roadName.value_or("") + ":" + cameras[far]->cctvName.value_or(""));
    ASSERT_NE(view->tileOf(int(far)), nullptr);
    EXPECT_TRUE(view->tileOf(int(far))->beenGetImage());
    EXPECT_EQ(view->tileOf(0), nullptr);
    // Exactly one picture: neither the pages passed on the way nor the two neighbours, which do
    // have tiles, ask for theirs.
    EXPECT_EQ(picturesAsked(), pathsOf(far, far));
    EXPECT_EQ(view->tilesWithViews().size(), 3u);
    // At most four page views are made in all, although the glide crosses some 15000 pages, so
    // they must be reused.
    EXPECT_LE(view->currentpageView->pageViewsMade(), 4);

    // Four a page: the page of that camera, its four pictures asked for and no other.
    server().clearRequests();
    ASSERT_TRUE(tapView(*view->tileOf(int(far))));
    host->wait(1);
    settlePictures(*view);
    // Integer division finds the page: camera 15000 would be on page 3750, shown as 3751/5000, and
    // that page holds cameras 15000 to 15003.
    const size_t page = far / 4;
    EXPECT_EQ(counter(*view), std::to_string(page + 1) + "/5000页");
    for (size_t camera = page * 4; camera < page * 4 + 4; ++camera)
        EXPECT_TRUE(view->tileOf(int(camera))->beenGetImage()) << camera;
    const auto asked = picturesAsked();
    // A subset check, not equality, because a picture already loaded need not be asked for again.
    // std::ranges::includes needs sorted input, which std::set provides.
    EXPECT_TRUE(std::ranges::includes(pathsOf(page * 4, page * 4 + 3), asked));
    // Three pages of four tiles: the shown one and its two neighbours.
    EXPECT_LE(view->tilesWithViews().size(), 12u);
}

TEST_F(PlayModeTest, TheRoadListSlidesInOverThreeTenthsOfASecondAndAPickedRoadLoads) {
    const auto view = openPlayMode();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->attachAllRoads.empty());
    // The road row is the last one, so its index follows from the row count, which varies with the
    // screen height.
    ASSERT_TRUE(view->tbView->cellForRowAtIndexPath(platform::IndexPath::forRow(view->totalRowCount - 1, 0)));
    host->tap(testsupport::centreOnScreen(
        *view->tbView->cellForRowAtIndexPath(platform::IndexPath::forRow(view->totalRowCount - 1, 0))));
    EXPECT_TRUE(view->isExpanding());
    // The container already has its final position while the slide is still running, so progress
    // has to be read from isExpanding and isExpanded, not from the frame.
    EXPECT_FLOAT_EQ(left(*view->backContainerView), -(320 - ItemCCTVNewPlayModeView::kRoadListWidth));
    // 0.29 seconds is just inside the slide and 0.31 just past its end.
    host->wait(0.29);
    EXPECT_TRUE(view->isExpanding());
    EXPECT_FALSE(view->isExpanded());
    host->wait(0.02);
    EXPECT_FALSE(view->isExpanding());
    EXPECT_TRUE(view->isExpanded());
    EXPECT_TRUE(shot("play-mode-road-list"));

    const auto road = view->attachAllRoads.front();
    ASSERT_TRUE(tapText(road->roadName.value_or("")));
    EXPECT_FALSE(view->isExpanded());
    EXPECT_FLOAT_EQ(left(*view->backContainerView), 0);
    EXPECT_EQ(view->currentSelectedTempEty->tempMarkType, EtyRoad::kMarkRoad);
    ASSERT_NE(view->cctvlist, nullptr);
    EXPECT_EQ(view->cctvlist->size(), camerasOfRoad(road->roadName.value_or("")).size());
    // The road row takes the picked road's name in brackets, so its title is no longer the plain
    // one.
    EXPECT_EQ(sourceRows(*view).back(), "道路监控(" + road->roadName.value_or("") + ")");
}

TEST_F(PlayModeTest, RouteRowsOpenTheRouteScreensAndARenameChoosesTheSameRowAgain) {
    addRouteOfCameras("早高峰", 3);
    const auto view = openPlayMode();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(tapSourceRow(*view, 2));  // "创建我的路线"
    const auto* editor = top<CreateMyRouteViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->styleType(), 1);
    // Opening the editor also makes the "create" row the current selection.
    EXPECT_EQ(view->currentSelectedTempEty->tempMarkType, EtyRoad::kMarkAddRoute);
    navigation->popViewController(false);
    settle();

    ASSERT_TRUE(tapSourceRow(*view, 1));
    const auto* edit = testsupport::buttonTitled(*view->tbView, "编辑");
    ASSERT_NE(edit, nullptr);
    host->wait(1);  // past the navigation guard of the editor's push
    ASSERT_TRUE(tapView(*edit));
    auto* page = top<MyRouteViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->styleType(), 1);
    host->wait(1);
    // Choosing the route has already asked for its cameras, so the count is taken here and
    // compared with one more below.
    const auto before = requestsTo(kRouteCameras).size();
    // Called directly in place of renaming through the page's controls. It brings play mode back
    // on top and has the same row chosen again, which loads the three cameras anew.
    page->changeNameCompleted();
    settle();
    host->wait(0.21);
    settle();
    EXPECT_NE(topScreen<ItemCCTVView>(), nullptr);
    EXPECT_EQ(requestsTo(kRouteCameras).size(), before + 1);
    ASSERT_NE(view->cctvlist, nullptr);
    EXPECT_EQ(view->cctvlist->size(), 3u);
}

}  // namespace
