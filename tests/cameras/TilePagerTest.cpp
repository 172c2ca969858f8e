/*
 * Lays out picture tiles in a scroll view and checks where they sit, how far the content reaches,
 * which pictures are asked for and what a failed or late picture leads to. A test makes the
 * sideways pager or the vertical grid, sets its style and callbacks, and then calls layOut, which
 * places the tiles and starts the loads for the resting page. Drags go through the headless host,
 * and the server's request log shows which tiles were asked for. The picture cache is set up anew
 * for each test, so that pictures loaded earlier do not hide requests.
 */
#include "cameras/HorizontalTilePager.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "model/EtyModal.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/view/Window.h"
#include "tests/cameras/EmptyPictureCache.h"
#include "tests/cameras/StillLift.h"
#include "tests/support/ViewSearch.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/CityCameras.h"
#include "ui/ImageUrlView.h"

#include <algorithm>
#include <optional>
#include <set>

using platform::Point;
using platform::Rect;

namespace {

// A scroll view on a window with a host to drag it, and the pictures of the sample city's cameras.
class TilePagerTest : public testsupport::SampleCityTest {
protected:
    void SetUp() override {
        SampleCityTest::SetUp();
        pictureCache.emplace();
        window->addSubview(sc);
        host.emplace(window);
    }
    // The grid goes before the host and the cache, and the base fixture with its server comes
    // last, the reverse of the order in SetUp.
    void TearDown() override {
        grid.reset();
        host.reset();
        pictureCache.reset();
        SampleCityTest::TearDown();
    }

    // `count` captioned tiles showing the first cameras of the city; `missing` of them point nowhere.
    std::vector<PictureTileGrid::Tile> cameraTiles(int count, std::set<int> missing = {}) const {
        // The count must not exceed the number of cameras in the city, as the index is not
        // checked. With count 2 and missing {1}, tile 0 gets a real picture and tile 1 a
        // well-formed address ending in none.jpg.
        std::vector<PictureTileGrid::Tile> tiles;
        for (int i = 0; i < count; ++i) {
            const auto& camera = sampleserver::cityCameras().cameras[size_t(i)];
            const std::string id = missing.contains(i) ? "none" : camera.id;
            tiles.push_back({camera.name, server().baseUrl() + "/pictures/cameras/" + id + ".jpg"});
        }
        return tiles;
    }
    // Indices of the tiles whose pictures were asked for, in tile order.
    std::set<int> requestedTiles(const std::vector<PictureTileGrid::Tile>& tiles) const {
        // The log holds paths while tiles hold full addresses, so a tile matches when its address
        // ends with the path. A set hides repeats: to prove that nothing is asked twice, a test
        // clears the log and looks again.
        std::set<int> asked;
        for (const auto& request : server().requests())
            for (size_t i = 0; i < tiles.size(); ++i)
                if (tiles[i].url->ends_with(request.path)) asked.insert(int(i));
        return asked;
    }
    bool allShown(const std::set<int>& indices) const {
        // A tile without a view counts as not shown. The grid must have been made before this is
        // called.
        return std::ranges::all_of(indices, [&](int i) {
            const auto tile = grid->tileView(i);
            return tile && tile->beenGetImage();
        });
    }
    void waitUntilShown(const std::set<int>& indices) {
        // EXPECT and not ASSERT, so after a timeout the test goes on and its later checks still
        // report.
        EXPECT_TRUE(waitForMain([&] { return allShown(indices); }));
    }
    Point scCentre() const { return testsupport::centreOnScreen(*sc); }
    Point scCentreMovedBy(double dx, double dy) const { return {scCentre().x + dx, scCentre().y + dy}; }

    std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
    std::shared_ptr<platform::ScrollView> sc =
        std::make_shared<platform::ScrollView>(Rect::make(0, 64, 320, 250));
    std::optional<platform::HeadlessHost> host;
    // Held by the base type, so one fixture serves both the pager and the vertical grid.
    std::shared_ptr<PictureTileGrid> grid;
    std::optional<testsupport::EmptyPictureCache> pictureCache;
};

TEST_F(TilePagerTest, PagerPutsFourTilesOnAPageInReadingOrderAndCountsPages) {
    sc->setPagingEnabled(true);
    grid = std::make_shared<HorizontalTilePager>(sc, platform::Size{130, 106}, 104, 2, 2);
    grid->layOut(cameraTiles(5));
    // Column width 160, row pitch 250 / 2 - 10 = 115.
    const Rect expected[] = {Rect::make(15, 2.5, 130, 106), Rect::make(175, 2.5, 130, 106),
                             Rect::make(15, 117.5, 130, 106), Rect::make(175, 117.5, 130, 106),
                             Rect::make(335, 2.5, 130, 106)};
    // A tile is centred in its column: (160 - 130) / 2 = 15, and 160 + 15 = 175 for the second.
    // The fifth tile opens the second page at 320 + 15 = 335.
    ASSERT_EQ(grid->tileCount(), 5);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(grid->tileView(int(i))->frame(), expected[i]) << i;
    EXPECT_EQ(grid->pageCount(), 2);
    EXPECT_EQ(sc->contentSize(), (platform::Size{640, 250}));

    // With no tiles there is still one page, as wide as the scroll view.
    grid->layOut({});
    EXPECT_EQ(grid->pageCount(), 1);
    EXPECT_EQ(sc->contentSize(), (platform::Size{320, 250}));
}

TEST_F(TilePagerTest, PagerLoadsOnlyTheRestingPageAndNeverAsksTwice) {
    sc->setPagingEnabled(true);
    grid = std::make_shared<HorizontalTilePager>(sc, platform::Size{130, 106}, 104, 2, 2);
    std::vector<int> pages;
    // Set before layOut, because laying out already reports page 0 as rested; that is the first
    // entry in the list checked at the end.
    grid->onPageRested = [&](int page) { pages.push_back(page); };
    const auto tiles = cameraTiles(6);
    grid->layOut(tiles);
    waitUntilShown({0, 1, 2, 3});
    EXPECT_EQ(requestedTiles(tiles), (std::set<int>{0, 1, 2, 3}));

    host->drag(scCentre(), scCentreMovedBy(-200, 0), 0.1);
    host->wait(2);
    waitUntilShown({4, 5});
    EXPECT_EQ(requestedTiles(tiles), (std::set<int>{0, 1, 2, 3, 4, 5}));

    // From here on a request for one of the tiles would be a second one, so the log must stay
    // empty on the way back.
    server().clearRequests();
    host->drag(scCentre(), scCentreMovedBy(200, 0), 0.1);
    host->wait(2);
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(requestedTiles(tiles).empty());
}

TEST_F(TilePagerTest, GridRestingBetweenScreenfulsLoadsEveryTileInViewAfterASlowDrag) {
    sc->setFrame(Rect::make(0, 64, 320, 300));
    grid = std::make_shared<VerticalScreenfulGrid>(sc, platform::Size{148, 120}, 121, 2, 2);
    grid->captionStyle.height = 16;  // within the cells
    const auto tiles = cameraTiles(10);
    grid->layOut(tiles);
    // Two rows share the 300 points, so a row takes 150; ten tiles in two columns make five rows,
    // 5 * 150 = 750.
    EXPECT_EQ(sc->contentSize(), (platform::Size{320, 750}));
    waitUntilShown({0, 1, 2, 3});

    // Half a screenful down and let go without momentum: rows 1 and 2 show, row 0 has left.
    testsupport::dragThenLiftStill(scCentre(), scCentreMovedBy(0, -150), 1.0);
    host->wait(1);
    EXPECT_NEAR(sc->contentOffset().y, 150, 20);  // less the finger's slop before the drag starts
    // An offset near 150 is past a third of the 300-point screenful, so the page already counts as
    // 1.
    EXPECT_EQ(grid->currentPage(), 1);
    waitUntilShown({4, 5});
    // Tiles 6 and 7 also belong to page 1 but lie below the visible part, so being in view decides
    // what is loaded, not the page number.
    EXPECT_EQ(requestedTiles(tiles), (std::set<int>{0, 1, 2, 3, 4, 5}));
}

// Captions whose box ends below their cells (121 + 20 points under a tile 13 points into a 150-point
// cell) take the content on to the last one's end.
TEST_F(TilePagerTest, GridContentFitsOneScreenfulPlusAPointUntilRowsSpillOverAndEndsBelowTheCaptions) {
    sc->setFrame(Rect::make(0, 64, 320, 300));
    grid = std::make_shared<VerticalScreenfulGrid>(sc, platform::Size{148, 120}, 121, 2, 2);
    struct Case {
        double captionHeight;
        int tiles;
        double height;
    };
    // Rows are 150 points apart. With height 16 a caption ends with its cell, 13 + 121 + 16 = 150,
    // so five tiles give 3 * 150 = 450. With height 20 the last caption decides: 150 + 13 + 121 +
    // 20 = 304 for four tiles and 300 + 154 = 454 for five. Up to one screenful the least is 300 +
    // 1.
    for (const Case c : {Case{16, 0, 301}, Case{16, 4, 301}, Case{16, 5, 450}, Case{20, 0, 301},
                         Case{20, 4, 304}, Case{20, 5, 454}}) {
        grid->captionStyle.height = c.captionHeight;
        grid->layOut(cameraTiles(c.tiles));
        EXPECT_EQ(sc->contentSize().height, c.height) << c.captionHeight << " " << c.tiles;
    }
    // The fifth tile opens the third row: x is (160 - 148) / 2 = 6 and y is 300 + 13 = 313.
    EXPECT_EQ(grid->tileView(4)->frame(), Rect::make(6, 313, 148, 120));
}

TEST_F(TilePagerTest, PageFormulaTurnsAThirdOfTheWayIntoTheNextPage) {
    struct Case {
        double offset;
        int page;
    };
    // With pages of 300 the turn comes at 100 and again at 300 + 100 = 400. An offset pulled back
    // before the start stays on page 0.
    for (const Case c : {Case{0, 0}, Case{99, 0}, Case{100, 1}, Case{300, 1}, Case{400, 2}, Case{-60, 0}})
        EXPECT_EQ(PictureTileGrid::pageAt(c.offset, 300), c.page) << c.offset;
}

TEST_F(TilePagerTest, FailedPictureEitherShowsTheErrorPictureAndTakesTapsOrWaitsForTheNextRest) {
    for (const bool showsError : {true, false}) {
        grid = std::make_shared<HorizontalTilePager>(sc, platform::Size{130, 106}, 104, 2, 2);
        grid->failedTileShowsErrorPicture = showsError;
        std::vector<int> tapped;
        grid->onTileTapped = [&](int index) { tapped.push_back(index); };
        const auto tiles = cameraTiles(2, {1});
        server().clearRequests();
        grid->layOut(tiles);
        const auto& failed = grid->tileView(1);
        ASSERT_TRUE(waitForMain([&] { return !failed->isGetting(); }));
        // The error picture counts as a picture got, so such a tile takes taps and is not asked
        // for again; without it the tile stays open for another try.
        EXPECT_EQ(failed->beenGetImage(), showsError);
        EXPECT_EQ(failed->image() == EtyModal::getErrImg(), showsError);
        EXPECT_EQ(failed->isUserInteractionEnabled(), showsError);
        host->tap(testsupport::centreOnScreen(*failed));
        host->wait(0.5);
        EXPECT_EQ(tapped, showsError ? std::vector<int>{1} : std::vector<int>{}) << showsError;

        grid->rest();  // a later rest asks again only for a tile that still has no picture
        EXPECT_EQ(failed->isGetting(), !showsError);
        // Lets the second try end here, so that it does not run on into the next round.
        ASSERT_TRUE(waitForMain([&] { return !failed->isGetting(); }));
    }
}

TEST_F(TilePagerTest, AnswersForTheTilesOfAnEarlierLayoutAreDropped) {
    grid = std::make_shared<HorizontalTilePager>(sc, platform::Size{130, 106}, 104, 2, 2);
    std::vector<int> loaded;
    // Set before both layouts, so an answer for a tile of the first one would be recorded too if
    // the grid still listened to it.
    grid->onTileLoaded = [&](int index, const auto& picture) {
        EXPECT_NE(picture, nullptr);
        loaded.push_back(index);
    };
    grid->layOut(cameraTiles(4));
    const auto earlier = grid->tilesInView();  // kept alive, so their loads finish
    grid->layOut(cameraTiles(1));
    waitUntilShown({0});
    EXPECT_TRUE(waitForMain(
        [&] { return std::ranges::all_of(earlier, [](const auto& tile) { return tile->beenGetImage(); }); }));
    // The four earlier tiles have loaded by now as well; had their answers been passed on, the
    // list would have more than this one entry.
    EXPECT_EQ(loaded, (std::vector<int>{0}));
    // The old tile has its picture but was never opened to taps, so its late answer did not reach
    // that step.
    EXPECT_FALSE(earlier[1]->isUserInteractionEnabled());
}

}  // namespace
