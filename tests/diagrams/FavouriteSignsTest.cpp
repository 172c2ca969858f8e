/*
 * Checks the grid of favourite signs against the sample city: how tall its content is, which
 * boards it loads and when, how its cards are drawn, and what a tap does. A test stores its
 * favourites in the shared EtyModal and only then opens the screen. The server's request log is
 * emptied between those two steps, so the boards counted afterwards are the ones this grid asked
 * for. The expected numbers rest on two columns: five favourites make three rows.
 */
#include "cameras/VerticalScreenfulGrid.h"
#include "diagrams/ItemFaviVMSView.h"
#include "diagrams/ItemGetServiceVMSPopView.h"
#include "diagrams/SignCards.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "tests/cameras/StillLift.h"
#include "tests/diagrams/SignScreenFixture.h"

namespace {

class FavouriteSignsTest : public testsupport::SignScreenTest {
protected:
    // The first `count` signs of the city become the favourites; the grid opens on them.
    std::shared_ptr<ItemFaviVMSView> openWithFavourites(size_t count) {
        EtyVMSList favourites;
        // Signs whose picture the city lets fail are passed over, so a test that counts loaded
        // boards never meets a failed one. A test that wants a failing board passes its own list
        // to openOn.
        for (const auto& sign : testsupport::fetchList<EtyVMS>(GlobalDatas::getAllVMS))
            if (favourites.size() < count &&
                !sampleserver::findCitySign(sign->poiid.value_or(""))->pictureFails)
                favourites.push_back(sign);
        EXPECT_EQ(favourites.size(), count);
        return openOn(favourites);
    }
    // Copies the list into the shared model before the screen is opened. The load check is an
    // EXPECT because a gtest ASSERT cannot be used in a function that returns a value; callers
    // test the returned screen for null themselves.
    std::shared_ptr<ItemFaviVMSView> openOn(const EtyVMSList& favourites) {
        EtyModal::sharedModal().setFaviVMSList(std::make_shared<EtyVMSList>(favourites));
        server().clearRequests();
        auto screen = openRegistered<ItemFaviVMSView>();
        if (screen) {
            EXPECT_TRUE(waitUntilLoaded(screen->grid->tilesInView()));
        }
        return screen;
    }
};

TEST_F(FavouriteSignsTest, ContentIsOnePointTallerThanTheGridWhenItFitsElseRowsTimesThePitch) {
    struct Case {
        double screenHeight;
        size_t favourites;
        int rows;
        int contentRows;  // 0: one screenful and a point
        size_t loadedAtOnce;
    };
    // At 480 two rows fill the frame: five signs need three rows, so the content is 3 *
    // frameHeight / 2, while four signs fit and give frameHeight + 1. At 568 three rows fill it,
    // so seven signs need four rows. Only the first screenful loads at once: 2 * 2 = 4 boards or 3
    // * 2 = 6.
    const Case cases[] = {{480, 5, 2, 3, 4}, {480, 4, 2, 0, 4}, {568, 6, 3, 0, 6}, {568, 7, 3, 4, 6}};
    for (const Case& c : cases) {
        pictureCache.reset();  // each grid asks for its boards anew
        pictureCache.emplace();
        useScreenHeight(c.screenHeight);
        const auto screen = openWithFavourites(c.favourites);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->titleString(), "我的收藏");
        EXPECT_EQ(screen->pageRowCount, c.rows);
        const double frameHeight = screen->sc->frame().height();
        const double expected = c.contentRows ? c.contentRows * frameHeight / c.rows : frameHeight + 1;
        EXPECT_DOUBLE_EQ(screen->sc->contentSize().height, expected) << c.favourites;
        EXPECT_EQ(boardRequests(), idsOf(screen->attachList, 0, c.loadedAtOnce)) << c.favourites;
    }
}

// A lone favourite's card stands as far in from the screen's edge as the camera grids' tiles do (148
// points wide in columns of 160).
TEST_F(FavouriteSignsTest, ALoneCardKeepsTheGridsMarginFromTheScreensEdge) {
    // A 148 point card centred in a 160 point column leaves (160 - 148) / 2 = 6 on each side.
    constexpr double kGridMargin = 6;
    for (const double screenHeight : {568.0, 480.0}) {
        useScreenHeight(screenHeight);
        const auto screen = openWithFavourites(1);
        ASSERT_NE(screen, nullptr);
        const auto& tile = *screen->grid->tileView(0);
        const auto& siblings = screen->sc->subviews();
        // The card is a sibling of the tile, not its parent, so it is found by geometry: a view
        // whose union with the tile is its own frame encloses the tile.
        const auto card = std::ranges::find_if(siblings, [&](const auto& view) {
            return view.get() != &tile && view->frame().unionWith(tile.frame()) == view->frame();
        });
        ASSERT_NE(card, siblings.end());
        EXPECT_DOUBLE_EQ(testsupport::frameOnScreen(**card).minX(), kGridMargin) << screenHeight;
        EXPECT_TRUE(host->shot(shotPath("favourite-sign-" + std::to_string(int(screenHeight)))));
    }
}

TEST_F(FavouriteSignsTest, TheLastRowLoadsOnlyOnceTheGridRestsWithItInView) {
    useScreenHeight(480);
    const auto screen = openWithFavourites(5);
    ASSERT_NE(screen, nullptr);
    const double cellHeight = screen->sc->frame().height() / 2;
    // Each board lies on a white card with its name in black under the picture.
    const auto& tile = *screen->grid->tileView(4);
    // The card reaches 4 points beyond the tile at the left, the top and the right. Measured from
    // the tile's top it ends at 144 - 4 = 140, which leaves 3 points under the caption that runs
    // from 121 to 137.
    const platform::Rect card = platform::Rect::make(tile.frame().minX() - 4, tile.frame().minY() - 4,
                                                     signcards::kTileWidth + 8, 144);
    const auto& siblings = screen->sc->subviews();
    EXPECT_TRUE(std::ranges::any_of(siblings, [&](const auto& view) { return view->frame() == card; }));
    const auto& caption = dynamic_cast<platform::Label&>(*tile.subviews().back());
    EXPECT_EQ(caption.text(), screen->attachList[4]->poiname.value_or(""));
    EXPECT_EQ(caption.textColor(), platform::Color::white(0, 1));
    EXPECT_EQ(caption.frame(), platform::Rect::make(0, 121, signcards::kTileWidth, 16));

    const platform::Point centre = testsupport::centreOnScreen(*screen->sc);
    testsupport::dragThenLiftStill(centre, {centre.x, centre.y - cellHeight * 0.05}, 1.0);
    settleAll();
    EXPECT_EQ(boardRequests().size(), 4u);  // the last row is not in view yet
    // Half a row more brings the third row into view, and its single board is the fifth request.
    testsupport::dragThenLiftStill(centre, {centre.x, centre.y - cellHeight * 0.5}, 1.0);
    settleAll();
    EXPECT_TRUE(waitUntilLoaded(screen->grid->tilesInView()));
    EXPECT_EQ(boardRequests(), idsOf(screen->attachList, 0, 5));
    EXPECT_NE(screen->attachList[4]->tempGetImg, nullptr);
}

TEST_F(FavouriteSignsTest, AFailedBoardSaysSoAndTakesNoTapsWhileAGoodOneOpensThePager) {
    // The member pointer serves as the predicate, so this finds the first sign with pictureFails
    // set.
    const auto failing =
        std::ranges::find_if(sampleserver::citySigns(), &sampleserver::CitySign::pictureFails);
    ASSERT_NE(failing, sampleserver::citySigns().end());
    // The test needs a road with exactly two signs, the second failing, so that a good and a
    // failed board stand side by side in one row. The asserts stop it if the city's data no longer
    // has that shape.
    const auto signs = signsOfRoad(failing->road->name);
    ASSERT_EQ(signs.size(), 2u);
    ASSERT_EQ(signs[1]->poiid, failing->id);
    const auto screen = openOn(signs);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->grid->tileCount(), 2);
    const auto& failed = *screen->grid->tileView(1);
    EXPECT_FALSE(failed.isUserInteractionEnabled());
    EXPECT_FALSE(failed.beenGetImage());
    EXPECT_TRUE(shows("加载失败"));

    tapView(*screen->grid->tileView(0));
    const auto pop = popOver<ItemGetServiceVMSPopView>(*screen);
    ASSERT_NE(pop, nullptr);
    // The pager receives the whole list, the failed sign included.
    EXPECT_EQ(pop->attachList, screen->attachList);
    EXPECT_EQ(pop->lbTitle->text(), screen->attachList[0]->poiname.value_or(""));
}

}  // namespace
