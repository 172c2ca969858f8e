/*
 * Drives the near-by camera pager on its own screen. Pages are flipped by pulling the content past
 * a limit, and the checks compare the tiles, the two pull hints and the page label with the
 * requests the sample server recorded. A test calls open() first, because it fills `page`, which
 * the pull and list helpers dereference. Handlers that shape the first load are set before open(),
 * while faults and held answers for a later flip are set after it. A pull that starts a load is
 * followed by waitForLoad(), since the answer comes later.
 */
#include "cameras/CameraTileCaption.h"
#include "cameras/ItemNearCCTVView.h"
#include "cameras/ItemNearScrollTipView.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "tests/cameras/CameraPageTest.h"
#include "tests/cameras/EmptyPictureCache.h"
#include "tools/sample-server/CameraRecords.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityTraffic.h"
#include "tools/sample-server/DrawnPicture.h"
#include "tools/sample-server/LongAnswer.h"
#include "ui/ImageUrlView.h"
#include "ui/ScreenRegistry.h"

#include <cmath>
#include <map>
#include <numbers>

using namespace platform;
using sampleserver::Answer;
using sampleserver::Request;

namespace {

constexpr const char* kNearbyPage = "poi/fetchAroundCamera";

// A near-by answer of `count` of the city's cameras per page for the first `pages` pages, and no
// camera after them.
auto pagesOfCameras(int pages, size_t count) {
    // The page is read from the request and taken as 1 when the field is missing. A page past the
    // last is still a successful answer, with an empty list, and that is what the pager has to
    // read as the end.
    return [pages, count](const Request& request) {
        const int page = std::stoi(request.field("pageindex").value_or("1"));
        std::vector<const sampleserver::CityCamera*> cameras;
        const auto& city = sampleserver::cityCameras().cameras;
        // With two pages of 4, page 2 takes the city's cameras 4 to 7 and page 3 takes none. The
        // index is not checked, so the city must hold at least pages * count cameras.
        for (size_t i = 0; page <= pages && i < count; ++i)
            cameras.push_back(&city[size_t(page - 1) * count + i]);
        return Answer::ok(sampleserver::cameraRecords(sampleserver::addressOn(request, ""), cameras,
                                                      sampleserver::currentMinute()));
    };
}

// How far a transform turns, from 0 to pi.
double turnOf(const View& view) {
    // The a and b of a rotation are its cosine and sine, so atan2 gives the angle. A half turn may
    // come out as pi or -pi through rounding; the absolute value makes both pi.
    return std::abs(std::atan2(view.transform().b, view.transform().a));
}

// The near-by pager opened by the host on its own screen.
class NearbyCamerasTest : public camerastest::CameraPageTest {
protected:
    // A failed ASSERT_ returns from the function it stands in, so it leaves this helper and not
    // the test that called it.
    void open() {
        ASSERT_TRUE(ScreenRegistry::shared().open(ItemNearCCTVView::kClassName));
        host->settle();
        page = pageOnTop<ItemNearCCTVView>();
        ASSERT_NE(page, nullptr);
        waitForLoad();
    }
    // Returns quickly when no load is running, so it must come after the pull that starts one. A
    // failed load has to clear the flag too, or this wait would not end well.
    void waitForLoad() {
        ASSERT_TRUE(waitForMain([&] { return !page->isgettingData(); }));
        host->settle();
    }

    // A positive offset pulls up towards the next page, a negative one pulls down towards the
    // previous. `whileHeld` is the place to look at the release hint, which is gone once the
    // content is back at rest.
    void pull(double offset, const std::function<void()>& whileHeld = {}) {
        pullTo(*page->contentScroll, offset, whileHeld);
    }
    // Reads the page's camera list, not the views, so it tells which page of data is held. A
    // camera without a name counts as an empty string.
    std::vector<std::string> tileNames() const {
        std::vector<std::string> names;
        for (const auto& camera : page->attachCCTVList()) names.push_back(camera->cctvName.value_or(""));
        return names;
    }
    // One entry for each load, in the order asked, so a repeated page shows up twice and a pull
    // that loaded nothing leaves the list unchanged.
    std::vector<std::string> pageIndexesAsked() const {
        std::vector<std::string> pages;
        for (const auto& request : requestsTo(kNearbyPage))
            pages.push_back(request.field("pageindex").value_or(""));
        return pages;
    }

    std::shared_ptr<ItemNearCCTVView> page;
};

TEST_F(NearbyCamerasTest, TheFirstPageShowsFourTilesWithNamesAndItsHints) {
    open();
    const auto asked = requestsTo(kNearbyPage);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].field("pagesize"), "4");
    EXPECT_EQ(asked[0].field("pageindex"), "1");
    EXPECT_EQ(asked[0].field("around"), "500000000");
    EXPECT_EQ(page->lbname->text(), "第1页");
    EXPECT_EQ(page->upTip->lbName->text(), "上一页:没有了");
    EXPECT_EQ(page->upTip->lbPageName->text(), "下拉翻页");
    EXPECT_EQ(page->downTip->lbName->text(), "下一页");
    EXPECT_EQ(page->downTip->lbPageName->text(), "上拉翻页");

    const auto& tiles = page->imageArray();
    ASSERT_EQ(tiles.size(), 4u);
    const double h = page->contentScroll->frame().height();
    // Two rows share the scroll view's height less 16. With a height of 416 the pitch is 200, so
    // the second row starts at 34 + 200 = 234. The tiles run row by row, left before right.
    const double pitch = (h - 16) / 2;
    const Point expected[] = {{8, 34}, {168, 34}, {8, 34 + pitch}, {168, 34 + pitch}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tiles[i]->frame(), Rect::make(expected[i].x, expected[i].y, 148, 120)) << i;
        EXPECT_FALSE(tiles[i]->isUserInteractionEnabled()) << "snapshots take no taps";
        const auto& camera = *page->attachCCTVList()[i];
        EXPECT_TRUE(host->findText(*camera.roadName + "\n" + *camera.cctvName)) << i;
    }
    // One point taller than the frame, so that even a single screenful can be scrolled and
    // therefore pulled.
    EXPECT_DOUBLE_EQ(page->contentScroll->contentSize().height, h + 1);
    // The pictures arrive after the list does; without this wait the shot could catch empty tiles.
    ASSERT_TRUE(waitForMain(
        [&] { return std::ranges::all_of(tiles, [](const auto& tile) { return tile->beenGetImage(); }); }));
    EXPECT_TRUE(host->shot(home() / "nearby-cameras.png"));
}

// The camera a tile shows, by the caption under it; empty when it has none.
std::string captionOf(const View& tile) {
    // The cast picks out the first child that is a label and passes over the other subviews.
    for (const auto& child : tile.subviews())
        if (const auto* caption = dynamic_cast<const Label*>(child.get())) return caption->text();
    return {};
}

// How many times each picture address was fetched.
std::map<std::string, int> fetchesByAddress(const std::vector<Request>& requests) {
    // Counting GET requests leaves the page loads out, so the map holds picture addresses alone.
    std::map<std::string, int> fetches;
    for (const auto& request : requests)
        if (request.method == "GET") ++fetches[request.path];
    return fetches;
}

// An answer of 20,000 cameras for each page, the city's four of that page repeated: tiles are made only
// for the rows in view and follow the rows as the grid is pulled through them, each showing the camera
// of its place, and a picture once fetched is not fetched again; a flip loads the next page as before.
TEST_F(NearbyCamerasTest, AnAnswerOfTwentyThousandCamerasHasTilesOnlyForTheRowsInView) {
    testsupport::EmptyPictureCache cache;  // in place, so a picture once fetched is found there again
    constexpr size_t kCameras = 20000;
    // The capture is evaluated before handle() runs, so `served` is the handler in place until
    // now. Looked up inside the lambda instead, it would find this wrapper and call itself without
    // end.
    server().handle(kNearbyPage, [served = server().handlerOf(kNearbyPage)](const Request& request) {
        return sampleserver::lengthened(served(request), kCameras, "poiid");
    });
    open();
    ASSERT_EQ(page->attachCCTVList().size(), kCameras);
    EXPECT_EQ(page->lbname->text(), "第1页");
    ASSERT_EQ(page->imageArray().size(), 4u);
    // The counts are the yardstick for the pull below. Taken while a picture was still on its way,
    // they would make its late arrival look like a second fetch.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    const auto firstPageFetches = fetchesByAddress(server().requests());
    EXPECT_EQ(firstPageFetches.size(), size_t(ItemNearCCTVView::kPageSize));
    for (const auto& [address, times] : firstPageFetches) EXPECT_EQ(times, 1) << address;

    const double pitch = (page->contentScroll->frame().height() - 16) / 2;
    const auto expectTilesShowTheirCameras = [&](const char* when) {
        const auto tiles = page->imageArray();
        // Two rows fill the height, and a pull that stops between rows brings a third into view:
        // three rows of two make 6. The next check makes sure no dropped tile is left behind in
        // the view.
        EXPECT_LE(tiles.size(), 6u) << when;
        EXPECT_EQ(page->innerview->subviews().size(), tiles.size()) << when;
        for (const auto& tile : tiles) {
            // Turns the layout back into a list index. A tile at y = 34 + 3 * pitch and x = 168 is
            // row 3, right column, so index 3 * 2 + 1 = 7. Rounding takes up small errors in the
            // division.
            const auto row = size_t(std::lround((tile->frame().minY() - 34) / pitch));
            const size_t index = row * 2 + (tile->frame().minX() > 160 ? 1 : 0);
            EXPECT_EQ(captionOf(*tile), CameraTileCaption::textOf(*page->attachCCTVList()[index])) << when;
        }
    };
    // The long list repeats the page's four cameras, so the tiles made on the way show addresses
    // already fetched and the counts must not move.
    pull(1000, [&] {
        expectTilesShowTheirCameras("pulled through the rows");
        EXPECT_EQ(fetchesByAddress(server().requests()), firstPageFetches);  // from the cache
    });
    waitForLoad();
    EXPECT_EQ(page->lbname->text(), "第2页");
    EXPECT_EQ(page->attachCCTVList().size(), kCameras);
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    expectTilesShowTheirCameras("on the next page");
    const auto fetches = fetchesByAddress(server().requests());
    EXPECT_EQ(fetches.size(), 2u * ItemNearCCTVView::kPageSize);  // the two pages' own cameras
    // Two tiles in view with one address, each asking before either picture landed, may each fetch it.
    for (const auto& [address, times] : fetches) EXPECT_LE(times, 2) << address;
}

// A pull of 50 is past the limit, so the hint changes and its arrow turns, yet there is no page
// before the first to ask for.
TEST_F(NearbyCamerasTest, PullingDownOnTheFirstPageShowsReleaseButLoadsNothing) {
    open();
    pull(-50, [&] {
        EXPECT_EQ(page->upTip->lbPageName->text(), "释放翻页");
        // Gives the arrow time to finish turning before its angle is read.
        host->wait(0.2);
        EXPECT_NEAR(turnOf(*page->upTip->imgTip), std::numbers::pi, 1e-6);
    });
    EXPECT_EQ(pageIndexesAsked(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(page->upTip->lbPageName->text(), "下拉翻页");  // back to rest with the content
    EXPECT_NEAR(turnOf(*page->upTip->imgTip), 0, 1e-6);
    EXPECT_EQ(page->lbname->text(), "第1页");
}

TEST_F(NearbyCamerasTest, OnlyAPullBeyondFortyFivePointsFlipsToTheNextPageAndBack) {
    open();
    const auto firstPage = tileNames();
    // Exactly 45 is not enough: the hint stays at rest and the request list does not grow. The
    // pull of 46 below is the first that counts.
    pull(45, [&] { EXPECT_EQ(page->downTip->lbPageName->text(), "上拉翻页"); });
    EXPECT_EQ(pageIndexesAsked(), (std::vector<std::string>{"1"}));

    pull(46, [&] { EXPECT_EQ(page->downTip->lbPageName->text(), "释放翻页"); });
    waitForLoad();
    EXPECT_EQ(pageIndexesAsked(), (std::vector<std::string>{"1", "2"}));
    // index() counts from 0, while the label and the request field count from 1, so the second
    // page has index 1.
    EXPECT_EQ(page->index(), 1);
    EXPECT_EQ(page->lbname->text(), "第2页");
    EXPECT_EQ(page->upTip->lbName->text(), "上一页");
    EXPECT_NE(tileNames(), firstPage);

    pull(-46);
    waitForLoad();
    // Going back asks the server for page 1 again; the tiles are not taken from a kept copy.
    EXPECT_EQ(pageIndexesAsked(), (std::vector<std::string>{"1", "2", "1"}));
    EXPECT_EQ(page->lbname->text(), "第1页");
    EXPECT_EQ(tileNames(), firstPage);
}

TEST_F(NearbyCamerasTest, AnEmptyPageEndsTheListUntilAPullDownSucceeds) {
    server().handle(kNearbyPage, pagesOfCameras(2, 4));
    open();
    pull(50);
    waitForLoad();
    const auto secondPage = tileNames();
    pull(50);  // page 3 is empty
    waitForLoad();
    EXPECT_TRUE(host->findText("附近已没有更多监控"));
    EXPECT_TRUE(page->isEnd());
    // The request for page 3 went out, but its empty answer must not move the pager: label and
    // tiles stay with page 2.
    EXPECT_EQ(page->lbname->text(), "第2页");
    EXPECT_EQ(tileNames(), secondPage);
    EXPECT_EQ(page->imageArray().size(), 4u);
    EXPECT_EQ(page->downTip->lbName->text(), "下一页:没有了");

    pull(50);  // nothing further while at the end
    EXPECT_EQ(pageIndexesAsked(), (std::vector<std::string>{"1", "2", "3"}));
    // From page 2 this asks for page 1. Its success clears the end state, so the pull after it may
    // ask for page 2 again.
    pull(-50);
    waitForLoad();
    EXPECT_FALSE(page->isEnd());
    EXPECT_EQ(page->downTip->lbName->text(), "下一页");
    pull(50);
    waitForLoad();
    EXPECT_EQ(pageIndexesAsked(), (std::vector<std::string>{"1", "2", "3", "1", "2"}));
}

TEST_F(NearbyCamerasTest, AFirstLoadWithoutCamerasStaysOnPageOneWithBothHintsAtTheirEnd) {
    // With zero pages even page 1 is empty, so the end is reached while there is no previous page
    // either, and neither pull below may send a request.
    server().handle(kNearbyPage, pagesOfCameras(0, 4));
    open();
    EXPECT_TRUE(host->findText("附近已没有更多监控"));
    EXPECT_EQ(page->lbname->text(), "第1页");
    EXPECT_EQ(page->upTip->lbName->text(), "上一页:没有了");
    EXPECT_EQ(page->downTip->lbName->text(), "下一页:没有了");
    EXPECT_TRUE(page->imageArray().empty());
    pull(50);
    pull(-50);
    EXPECT_EQ(pageIndexesAsked(), (std::vector<std::string>{"1"}));
}

TEST_F(NearbyCamerasTest, TwoCamerasMakeOneRowThatCanStillBePulled) {
    server().handle(kNearbyPage, pagesOfCameras(1, 2));
    open();
    ASSERT_EQ(page->imageArray().size(), 2u);
    EXPECT_EQ(page->imageArray()[0]->frame().origin.y, page->imageArray()[1]->frame().origin.y);
    EXPECT_DOUBLE_EQ(page->contentScroll->contentSize().height, page->contentScroll->frame().height() + 1);
    pull(46);
    waitForLoad();
    EXPECT_EQ(pageIndexesAsked(), (std::vector<std::string>{"1", "2"}));
}

// The first page stays in place after each failure, so both cases try the same flip from page 1 to
// page 2.
TEST_F(NearbyCamerasTest, AFailedFlipSaysWhyAndKeepsThePage) {
    open();
    const auto firstPage = tileNames();
    struct Case {
        sampleserver::Fault fault;
        const char* told;
    };
    for (const Case& c : {Case{sampleserver::Fault::Refused, "获取失败"},
                          Case{sampleserver::Fault::HtmlPage, "网络连接失败"}}) {
        server().setFault(kNearbyPage, c.fault);
        pull(50);
        waitForLoad();
        EXPECT_TRUE(host->findText(c.told)) << c.told;
        EXPECT_EQ(page->lbname->text(), "第1页") << c.told;
        EXPECT_EQ(tileNames(), firstPage) << c.told;
        EXPECT_FALSE(ProgressHUD::isVisible()) << c.told;
        // Moves the clock on so the next case does not start at the moment this message went up.
        RunLoop::main().advance(2);
    }
}

TEST_F(NearbyCamerasTest, WhileAPageLoadsTheBusySignBlocksTouchesAndASecondFlipIsIgnored) {
    open();
    // Set after open(), or the first load would be held as well and open() would wait for it in
    // vain.
    const auto held = holdAnswers(kNearbyPage, pagesOfCameras(3, 4));
    pull(50);
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    EXPECT_TRUE(ProgressHUD::isVisible());
    EXPECT_EQ(ProgressHUD::status(), "正在获取");
    EXPECT_EQ(ProgressHUD::mask(), ProgressHUDMask::Clear);
    // Called directly because the busy sign blocks touches. It asks for the same flip, so a second
    // request would show as another "2" in the list below.
    page->fillDatasWithIndex(1, ItemNearCCTVView::ActionNextPage);  // ignored while the first runs
    held->release();
    waitForLoad();
    EXPECT_EQ(pageIndexesAsked(), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(ProgressHUD::isVisible());
}

}  // namespace
