/*
 * Walks the camera screens in a user's order at two screen heights and writes a PNG of each: the
 * road cameras, the pager over them, its share sheet and the favourites. Each step builds on the
 * one before, as the pager opens from a tile of the first screen and the favourites are that
 * screen's cameras. Pictures are waited for before each shot of them.
 */
#include "cameras/HorizontalTilePager.h"
#include "cameras/ItemCCTVNew.h"
#include "cameras/ItemFaviCCTVView.h"
#include "cameras/ItemGetServiceCCTVPopView.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "tests/cameras/CameraScreenTest.h"
#include "tools/sample-server/CityCameras.h"
#include "ui/GlobalNaviAction.h"
#include "ui/ScreenRegistry.h"
#include "ui/ZelUrlImageCropperView.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The camera screens written to PNG at both screen heights, as a user sees them with pictures loaded.
class CameraScreenShotsTest : public testsupport::CameraScreenTest {
protected:
    // The cast drops the decimals that to_string would give a double: "road-cameras" at 568.0
    // becomes "road-cameras-568", so the two heights never overwrite each other's shots.
    std::filesystem::path shotPath(const std::string& name, double height) const {
        return CameraScreenTest::shotPath(name + "-" + std::to_string(int(height)));
    }
    void settlePictures(const std::vector<std::shared_ptr<ImageUrlView>>& tiles) {
        // A picture that never finishes fails the test without ending it, so the shot is still
        // written.
        EXPECT_TRUE(waitUntilLoaded(tiles));
        host->wait(1);
        host->settle();
    }
};

TEST_F(CameraScreenShotsTest, RoadCamerasThePagerOverThemAndTheFavourites) {
    for (const double height : {568.0, 480.0}) {
        useScreenHeight(height);
        const auto& near = sampleserver::cityCameras().cameras.front();
        EtyModal::sharedModal().beenGetLocation = true;
        // The position has to be in place before the screen opens, since openRegistered already
        // lets its first requests answer.
        EtyModal::sharedModal().setCurrentCoor({near.point.latitude, near.point.longitude});
        const auto screen = openRegistered<ItemCCTVNew>();
        ASSERT_NE(screen, nullptr);
        settlePictures(screen->pager->tilesInView());
        EXPECT_TRUE(shows("路况监控"));
        EXPECT_TRUE(shows("附近快拍"));
        EXPECT_TRUE(host->shot(shotPath("road-cameras", height)));

        host->tap(testsupport::centreOnScreen(*screen->pager->tileView(1)));
        host->settle();
        const auto pop = popOver(*screen);
        ASSERT_NE(pop, nullptr);
        // Sharing further down needs this picture: without it the pager shows a message instead of
        // the sheet.
        EXPECT_TRUE(waitForMain([&] { return !pop->pictureViewOf(1)->isGetting(); }));
        host->settle();
        EXPECT_TRUE(host->shot(shotPath("camera-pop-pager", height)));
        pop->sharedAction();
        host->settle();
        EXPECT_TRUE(shows("选择"));
        EXPECT_TRUE(host->shot(shotPath("camera-share-sheet", height)));
        closeMessage();  // the sheet's "返回"

        // The list must be set before the view is pushed, so that the grid opens on it.
        EtyModal::sharedModal().setFaviCCTVList(std::make_shared<EtyCCTVList>(screen->attachCCTVS));
        GlobalNaviAction::PushComView(ItemFaviCCTVView::initView());
        settleAll();
        const auto favourites = topScreen<ItemFaviCCTVView>();
        ASSERT_NE(favourites, nullptr);
        settlePictures(favourites->grid->tilesInView());
        EXPECT_TRUE(shows("我的收藏"));
        EXPECT_TRUE(host->shot(shotPath("favourite-cameras", height)));
        // Takes both screens off again, so the next height starts from the root.
        navigation->popToRootViewController(false);
        host->wait(1);
    }
}

}  // namespace
