/*
 * Checks the grid of camera snapshots for one road, from the list request through the tile layout
 * to the picture downloads. A test usually replaces the sample server's answer first, then calls
 * open, which builds the view, pushes it and waits for the list and then for the pictures in view.
 * Later steps scroll or pull the grid and compare snapshotRequests, which adds up over the test
 * until the requests are cleared. The `grid` member holds the view opened last, so a test may call
 * open several times.
 */
#include "cameras/CameraPageHostView.h"
#include "cameras/ItemCCTVNewContainerView.h"
#include "cameras/NearRoadCCTVView.h"
#include "model/ZelCacheImage.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/scroll/ScrollView.h"
#include "tests/cameras/CameraPageTest.h"
#include "tests/cameras/TileCaptions.h"
#include "tools/sample-server/CameraRecords.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/DrawnPicture.h"
#include "ui/ImageBusyLayer.h"
#include "ui/ImageUrlView.h"
#include "ui/ZelPushRefreshHelper.h"

#include <algorithm>

using namespace platform;
using sampleserver::Answer;
using sampleserver::Request;
using Strings = std::vector<std::string>;

namespace {

constexpr const char* kCamerasOfRoad = "poi/fetchCameraByName";
constexpr const char* kCamerasByKeyword = "poi/fetchCameraByVioceKeyword";

// The first `count` cameras of the city as the cameras of whichever road is asked for.
auto firstCameras(size_t count) {
    // The count is captured by value because the handler runs long after this function has
    // returned. It must not exceed the number of cameras in the city, as the loop does not check
    // it.
    return [count](const Request& request) {
        std::vector<const sampleserver::CityCamera*> cameras;
        for (size_t i = 0; i < count; ++i) cameras.push_back(&sampleserver::cityCameras().cameras[i]);
        return Answer::ok(sampleserver::cameraRecords(sampleserver::addressOn(request, ""), cameras,
                                                      sampleserver::currentMinute()));
    };
}

// Takes the half-open range [from, to), so (0, 4) gives cameras 0 to 3, and returns the ids sorted
// rather than in city order.
Strings idsOfFirst(size_t from, size_t to) {
    Strings ids;
    for (size_t i = from; i < to; ++i) ids.push_back(sampleserver::cityCameras().cameras[i].id);
    std::ranges::sort(ids);
    return ids;
}

// The one-road grid on a screen of its own, as the screens that open it push it.
class OneRoadCamerasTest : public camerastest::CameraPageTest {
protected:
    void TearDown() override {
        // The viewer is one shared object that outlives a test, so it is detached here before the
        // base class tears down the rest; otherwise it could stay on the window a test put it on.
        ItemCCTVNewContainerView::sharedContainer()->removeFromSuperview();
        CameraPageTest::TearDown();
    }

    void open(const std::string& roadName, int keyWordType = NearRoadCCTVView::KeyWordTypeRoad) {
        grid = NearRoadCCTVView::initWithRoad(EtyRoad::createNew(roadName), keyWordType);
        ASSERT_NE(grid, nullptr);
        CameraPageHostView::pushPage(roadName, grid, {});
        waitForList();
    }
    void waitForList() {
        // The order matters: a load rebuilds the tiles, so the tile list is read only after
        // loading has ended and the layout has settled.
        ASSERT_TRUE(waitForMain([&] { return !isLoading(); }));
        settleAll();
        EXPECT_TRUE(waitUntilLoaded(grid->currentImgUrlList()));
    }
    bool isLoading() const { return grid->refreshObj().currentState() == ZelPushRefreshHelper::StateLoading; }
    double screenHeight() const { return grid->backSS->frame().height(); }
    // Scrolls the grid to the offset and lets go without a glide; the tiles now in view load.
    void scrollTo(double offset) {
        pullTo(*grid->backSS, offset);
        EXPECT_TRUE(waitUntilLoaded(grid->currentImgUrlList()));
    }

    std::shared_ptr<NearRoadCCTVView> grid;
};

TEST_F(OneRoadCamerasTest, ThreeCamerasMakeTwoRowsOneScreenfulAndLoadAtOnce) {
    server().handle(kCamerasOfRoad, firstCameras(3));
    open("人民路");
    ASSERT_EQ(requestsTo(kCamerasOfRoad).size(), 1u);
    EXPECT_EQ(requestsTo(kCamerasOfRoad)[0].field("roadname"), "人民路");
    const auto& tiles = grid->currentImgUrlList();
    ASSERT_EQ(tiles.size(), 3u);
    // Two tiles share a row: the first two have the same top, and the third starts the next row.
    EXPECT_EQ(tiles[0]->frame().origin.y, tiles[1]->frame().origin.y);
    EXPECT_GT(tiles[2]->frame().origin.y, tiles[0]->frame().origin.y);
    EXPECT_EQ(tiles[0]->frame().size, (Size{148, 120}));
    // A row takes half the screen height, so two rows fill exactly one screen. The extra point
    // keeps the content taller than the view, so it can still scroll.
    EXPECT_DOUBLE_EQ(grid->backSS->contentSize().height, screenHeight() + 1);
    EXPECT_EQ(snapshotRequests(), idsOfFirst(0, 3));
    camerastest::expectRoadAndCameraCaptions(grid->grid(), grid->attachList());
    EXPECT_FALSE(isLoading());  // the header closed
}

TEST_F(OneRoadCamerasTest, NineCamerasMakeFiveRowsAndLoadOneScreenfulAtATime) {
    server().handle(kCamerasOfRoad, firstCameras(9));
    open("人民路");
    ASSERT_EQ(grid->grid().tileCount(), 9);
    // Nine cameras at two a row need 5 rows, which makes 2.5 screens of content.
    EXPECT_DOUBLE_EQ(grid->backSS->contentSize().height, 5 * screenHeight() / 2);
    // The first screen holds two rows, so cameras 0 to 3 are asked for and the other five wait.
    EXPECT_EQ(snapshotRequests(), idsOfFirst(0, 4));

    // One screen down, rows three and four come into view and add cameras 4 to 7.
    scrollTo(screenHeight());
    EXPECT_EQ(grid->currentPage(), 1);
    EXPECT_EQ(snapshotRequests(), idsOfFirst(0, 8));

    // The largest offset is 2.5 - 1 = 1.5 screens. It shows the last two rows, where camera 8 is
    // the one tile still without a picture.
    scrollTo(grid->backSS->contentSize().height - screenHeight());
    EXPECT_EQ(snapshotRequests(), idsOfFirst(0, 9));
    scrollTo(0);  // loaded tiles are not asked again
    EXPECT_EQ(snapshotRequests().size(), 9u);
}

TEST_F(OneRoadCamerasTest, ACachedPictureShowsWithoutADownloadAndItsTileOpensTheThreeShots) {
    server().handle(kCamerasOfRoad, firstCameras(2));
    // The list is fetched once beforehand to learn the picture URL, which is the key the cache
    // uses.
    const auto cameras = camerasOfRoad("人民路");
    ASSERT_EQ(cameras.size(), 2u);
    const auto cached = Image::blank(296, 240);
    ZelCacheImage::sharedObj().CacheImage(cached, *cameras[1]->cctvURL);
    // The picture is waited for because the cache may not return it straight after the call.
    // Opening the grid sooner could start a download and spoil the check.
    ASSERT_TRUE(waitForMain(
        [&] { return ZelCacheImage::sharedObj().getCacheImageBykey(*cameras[1]->cctvURL) != nullptr; }));
    server().clearRequests();

    open("人民路");
    const auto& tile = *grid->currentImgUrlList()[1];
    EXPECT_TRUE(tile.beenGetImage());
    // Camera 1 came from the cache, so camera 0 is the only one downloaded.
    EXPECT_EQ(snapshotRequests(), Strings{cameras[0]->cctvID.value_or("")});
    EXPECT_TRUE(tile.isUserInteractionEnabled());

    host->tap(testsupport::centreOnScreen(tile));
    host->settle();
    const auto viewer = ItemCCTVNewContainerView::sharedContainer();
    // The viewer is laid over the window itself and is not pushed as a screen.
    EXPECT_EQ(viewer->superview(), window.get());
    ASSERT_NE(viewer->attachEty(), nullptr);
    EXPECT_EQ(viewer->attachEty()->cctvID, cameras[1]->cctvID);
}

TEST_F(OneRoadCamerasTest, ASpokenKeywordIsSentLessOneTrailingRoadAndItsGroupsMakeOneGrid) {
    struct Case {
        const char* spoken;
        const char* sent;
    };
    // One trailing "路" is cut and no more, so "人民路路" keeps one; a keyword without it is sent as
    // spoken.
    const Case cases[] = {{"人民路", "人民"}, {"人民路路", "人民路"}, {"中山", "中山"}};
    for (const Case& c : cases) {
        // The log is emptied for each keyword, since every case expects exactly one request.
        server().clearRequests();
        open(c.spoken, NearRoadCCTVView::KeyWordTypeVoice);
        const auto asked = requestsTo(kCamerasByKeyword);
        ASSERT_EQ(asked.size(), 1u) << c.spoken;
        EXPECT_EQ(asked[0].field("keyword"), c.sent) << c.spoken;
        EXPECT_TRUE(requestsTo(kCamerasOfRoad).empty()) << c.spoken;
    }
    // The cameras of every group the search found, in one grid in the answer's order.
    const auto found = testsupport::fetchList<EtyCCTV>([](ListCallbacks<EtyCCTV> callbacks) {
        GlobalDatas::fetchCameraByVioceKeyword("人民路", std::move(callbacks));
    });
    // Makes sure the search reaches beyond the one road, so the order check below really spans
    // several groups.
    ASSERT_GT(found.size(), camerasOfRoad("人民路").size()) << "more than one group";
    open("人民路", NearRoadCCTVView::KeyWordTypeVoice);
    ASSERT_EQ(grid->attachList().size(), found.size());
    for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(grid->attachList()[i]->cctvID, found[i]->cctvID);
}

TEST_F(OneRoadCamerasTest, APullReloadsAndRebuildsTheTilesAndAFailedReloadKeepsThem) {
    server().handle(kCamerasOfRoad, firstCameras(3));
    open("人民路");
    // A copy, not a reference, because the reload replaces the list and the old first tile is
    // needed for the comparison.
    const auto firstTiles = grid->currentImgUrlList();

    server().handle(kCamerasOfRoad, firstCameras(5));
    // Pulling 70 points past the top starts a reload, the second request after the one made on
    // opening.
    pullTo(*grid->backSS, -70);
    waitForList();
    EXPECT_EQ(requestsTo(kCamerasOfRoad).size(), 2u);
    ASSERT_EQ(grid->grid().tileCount(), 5);
    EXPECT_NE(grid->currentImgUrlList()[0], firstTiles[0]);

    for (const auto fault : {sampleserver::Fault::Refused, sampleserver::Fault::HtmlPage}) {
        server().setFault(kCamerasOfRoad, fault);
        const auto shown = grid->currentImgUrlList();
        pullTo(*grid->backSS, -70);
        ASSERT_TRUE(waitForMain([&] { return !isLoading(); }));
        settleAll();
        // Equal lists mean the same tile objects: a failed reload neither rebuilds nor empties the
        // grid.
        EXPECT_EQ(grid->currentImgUrlList(), shown);
        EXPECT_FALSE(shows("获取失败"));
        EXPECT_FALSE(shows("网络连接失败"));
    }
}

TEST_F(OneRoadCamerasTest, AFailedPictureSaysSoTakesNoTapAndIsAskedAgainAtTheNextRest) {
    server().handle(kCamerasOfRoad, firstCameras(2));
    // Only the first camera's picture path answers 404, so the second tile loads normally and
    // serves as the contrast.
    const std::string path = "/pictures/cameras/" + sampleserver::cityCameras().cameras[0].id + ".jpg";
    server().handle(path, [](const Request&) { return Answer::raw(404, "text/plain", "gone"); });
    open("人民路");
    const auto& tile = *grid->currentImgUrlList()[0];
    EXPECT_FALSE(tile.beenGetImage());
    EXPECT_FALSE(tile.proccessingBackView().lbError().isHidden());
    EXPECT_FALSE(tile.isUserInteractionEnabled());
    EXPECT_TRUE(grid->currentImgUrlList()[1]->isUserInteractionEnabled());

    scrollTo(1);  // any rest asks again for the tiles in view that have no picture
    // Two requests: the failed one on opening and the retry after the scroll came to rest.
    EXPECT_EQ(std::ranges::count(snapshotRequests(), sampleserver::cityCameras().cameras[0].id), 2);
}

TEST_F(OneRoadCamerasTest, AnUnknownKeywordTypeAsksNothingAndClosesItsHeader) {
    // The value 2 stands for neither the road nor the voice search. The view is not pushed here,
    // since building it is enough to show whether it asks for anything.
    grid = NearRoadCCTVView::initWithRoad(EtyRoad::createNew("人民路"), 2);
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(isLoading());
    // A second passes so that a request made late would still be caught.
    RunLoop::main().advance(1);
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(requestsTo(kCamerasOfRoad).empty());
    EXPECT_TRUE(requestsTo(kCamerasByKeyword).empty());
}

}  // namespace
