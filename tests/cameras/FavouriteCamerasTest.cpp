/*
 * Checks the favourites grid: how many rows a screen height gives, which pictures load and when,
 * how a tile opens the pager, and when the grid takes up a changed list. The favourites live in
 * EtyModal's shared object, so each test puts a list there first and then opens the screen, which
 * shows its own attachList. The server's request log tells which tiles have asked for their
 * picture.
 */
#include "cameras/ItemFaviCCTVView.h"
#include "cameras/ItemGetServiceCCTVPopView.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "tests/cameras/CameraScreenTest.h"
#include "tests/cameras/StillLift.h"
#include "tools/sample-server/CityCameras.h"
#include "ui/ScreenRegistry.h"

using platform::Rect;
using Strings = std::vector<std::string>;

namespace {

class FavouriteCamerasTest : public testsupport::CameraScreenTest {
protected:
    // The first `count` cameras of the city's roads become the favourites; the grid opens on them.
    std::shared_ptr<ItemFaviCCTVView> openWithFavourites(size_t count) {
        // Every road is fetched even once the list is full; a count of 0 gives an empty list
        // rather than none.
        EtyCCTVList favourites;
        for (const auto& road : {"人民路", "中山路", "解放大道", "建设路"})
            for (const auto& camera : camerasOfRoad(road))
                if (favourites.size() < count) favourites.push_back(camera);
        // Fails when the four roads together have fewer cameras than the test asks for.
        EXPECT_EQ(favourites.size(), count);
        EtyModal::sharedModal().setFaviCCTVList(std::make_shared<EtyCCTVList>(favourites));
        // Drops the road fetches, so the log holds what the screen itself asks for.
        server().clearRequests();
        auto screen = openRegistered<ItemFaviCCTVView>();
        if (screen) {
            // With no tiles in view there is nothing to wait for, and this passes at once.
            EXPECT_TRUE(waitUntilLoaded(screen->grid->tilesInView()));
        }
        return screen;
    }
    // Sorted: the pictures of a screenful are asked for side by side, in no set order.
    Strings idsOf(const ItemFaviCCTVView& screen, std::initializer_list<size_t> indices) const {
        // The order matches that of snapshotRequests, so the two lists can be compared directly; a
        // camera without an id counts as an empty string.
        Strings ids;
        for (size_t i : indices) ids.push_back(screen.attachList[i]->cctvID.value_or(""));
        std::ranges::sort(ids);
        return ids;
    }
};

TEST_F(FavouriteCamerasTest, FiveFavouritesOnAShortScreenMakeThreeRowsAndTheLastLoadsAfterASlowDrag) {
    useScreenHeight(480);
    const auto screen = openWithFavourites(5);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->pageRowCount, 2);
    const double cellHeight = screen->sc->frame().height() / 2;
    // Two tiles a row put five favourites in three rows, one more than the frame shows.
    EXPECT_EQ(screen->sc->contentSize().height, 3 * cellHeight);
    // Tile 4 stands in row 4 / 2 = 2, two cells down, centred in its cell as something 120 high
    // and then raised by 2. With cells of 200 that is 40 + 400 - 2 = 438.
    EXPECT_EQ(screen->grid->tileView(4)->frame().minY(), (cellHeight - 120) / 2 + 2 * cellHeight - 2);
    EXPECT_EQ(snapshotRequests(), idsOf(*screen, {0, 1, 2, 3}));

    // A slow drag down by half a screenful, let go without momentum.
    const platform::Point centre = testsupport::centreOnScreen(*screen->sc);
    // The finger moves up by one cell, which is as far as the content can go: three cells less the
    // two in the frame.
    testsupport::dragThenLiftStill(centre, {centre.x, centre.y - cellHeight}, 1.0);
    settleAll();
    EXPECT_TRUE(waitUntilLoaded(screen->grid->tilesInView()));
    // Each id appears once, so the pictures loaded before the drag are not asked for again.
    EXPECT_EQ(snapshotRequests(), idsOf(*screen, {0, 1, 2, 3, 4}));
    EXPECT_TRUE(screen->attachList[4]->tempGetImg != nullptr);
}

TEST_F(FavouriteCamerasTest, ATallScreenShowsThreeRowsAndFourFavouritesFitOneScreenful) {
    struct Case {
        double screenHeight;
        size_t favourites;
        int rows;
        bool spills;
    };
    // Three rows of two hold six tiles, so the seventh favourite spills over; two rows hold
    // exactly four.
    for (const Case c : {Case{568, 6, 3, false}, Case{568, 7, 3, true}, Case{480, 4, 2, false}}) {
        useScreenHeight(c.screenHeight);
        const auto screen = openWithFavourites(c.favourites);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->pageRowCount, c.rows);
        const double frameHeight = screen->sc->frame().height();
        if (c.spills) {
            EXPECT_GT(screen->sc->contentSize().height, frameHeight) << c.favourites;
        } else {
            // Content that fits is still made one point taller than the frame, which leaves the
            // view something to scroll.
            EXPECT_EQ(screen->sc->contentSize().height, frameHeight + 1) << c.favourites;
        }
        const auto shown = std::ranges::count_if(screen->grid->tilesInView(),
                                                 [](const auto& tile) { return tile->beenGetImage(); });
        // Tiles below the first screenful have not loaded: of seven favourites on three rows,
        // min(7, 6) = 6 have their picture.
        EXPECT_EQ(size_t(shown), std::min<size_t>(c.favourites, size_t(c.rows * 2))) << c.favourites;
    }
}

TEST_F(FavouriteCamerasTest, TappedTileFadesThePagerInAndTheBackgroundWaitsForTheFade) {
    const auto screen = openWithFavourites(3);
    ASSERT_NE(screen, nullptr);
    host->tap(testsupport::centreOnScreen(*screen->grid->tileView(2)));
    // Long enough for the pager to be there and short enough to catch it mid-fade; settling here
    // would let the fade run out.
    host->wait(0.1);
    const auto pop = popOver(*screen);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->selectedEty, screen->attachList[2]);
    EXPECT_EQ(pop->lbTitle->text(), screen->attachList[2]->cctvName.value_or(""));
    EXPECT_FALSE(pop->isEnable);
    // Reads the opacity as animated at this moment.
    EXPECT_LT(platform::Animator::shared().presentation(pop->layer()).opacity, 1.0);
    host->tap({160, 100});  // the darkened background above the panel, mid-fade
    host->settle();
    EXPECT_EQ(popOver(*screen), pop);
    EXPECT_TRUE(pop->isEnable);

    // The same tap as before, now after the fade, closes the pager.
    host->tap({160, 100});
    host->settle();
    EXPECT_EQ(popOver(*screen), nullptr);
}

TEST_F(FavouriteCamerasTest, ATileWaitsForItsPictureBeforeItTakesTaps) {
    const auto screen = openWithFavourites(1);
    ASSERT_NE(screen, nullptr);
    // Swaps the list under the open screen for a single camera whose picture never arrives;
    // getData makes the grid take it up.
    EtyModal::sharedModal().setFaviCCTVList(std::make_shared<EtyCCTVList>(
        EtyCCTVList{EtyCCTV::createNew("", "无图", "0", std::nullopt, "", "", "")}));
    screen->getData();
    settleAll();
    const auto& tile = screen->grid->tileView(0);
    // The touch is refused by the tile itself, so the tap below reaches no pager.
    EXPECT_FALSE(tile->isUserInteractionEnabled());
    host->tap(testsupport::centreOnScreen(*tile));
    host->settle();
    EXPECT_EQ(popOver(*screen), nullptr);
}

TEST_F(FavouriteCamerasTest, NoFavouritesSayWhyTheGridIsEmptyUntilOneIsThere) {
    // An int, so to_string names the shots with plain heights such as "favourites-empty-568".
    for (const int screenHeight : {568, 480}) {
        useScreenHeight(screenHeight);
        const auto screen = openWithFavourites(0);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->grid->tileCount(), 0);
        EXPECT_TRUE(shows(ItemFaviCCTVView::kNoFavouritesText)) << screenHeight;
        EXPECT_TRUE(host->shot(shotPath("favourites-empty-" + std::to_string(screenHeight))));
    }
    // A fresh screen on one favourite, still at the last height of the loop, must not carry the
    // text.
    const auto screen = openWithFavourites(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(shows(ItemFaviCCTVView::kNoFavouritesText));
}

TEST_F(FavouriteCamerasTest, ARemovedFavouriteStaysUntilTheGridIsPulled) {
    const auto screen = openWithFavourites(2);
    ASSERT_NE(screen, nullptr);
    // Only the shared list loses the camera; the open screen keeps its own attachList and both
    // tiles.
    EtyModal::removeFavicctv(*screen->attachList[0]);
    EXPECT_EQ(screen->grid->tileCount(), 2);
    const platform::Point centre = testsupport::centreOnScreen(*screen->sc);
    // Pulling the content down past its top makes the screen read the shared list again, after
    // which tiles and attachList both drop to one.
    testsupport::dragThenLiftStill(centre, {centre.x, centre.y + 200}, 0.6);  // well past the header
    settleAll();
    EXPECT_EQ(screen->grid->tileCount(), 1);
    EXPECT_EQ(screen->attachList.size(), 1u);
}

}  // namespace
