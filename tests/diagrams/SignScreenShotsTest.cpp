/*
 * Walks the sign and diagram screens at heights 568 and 480, opening each in turn, waiting for its
 * tiles, checking what is visible and writing pictures of it. Within a pass the screens are pushed
 * one after another, so each step looks for the screen it has just put on top. The first screen
 * must come first: the signs it loads are handed to the shared EtyModal as the favourites that the
 * second screen shows. Two tiles are tapped on the way to open pop-overs, and each is removed
 * again before the next screen is pushed.
 */
#include "cameras/HorizontalTilePager.h"
#include "cameras/VerticalScreenfulGrid.h"
#include "diagrams/ItemFaviVMSView.h"
#include "diagrams/ItemGetServiceSimPicPopView.h"
#include "diagrams/ItemGetServiceSimPicView.h"
#include "diagrams/ItemGetServiceVMSPopView.h"
#include "diagrams/ItemVMSChooseRoadView.h"
#include "diagrams/ItemVMSDataView.h"
#include "diagrams/ItemVMSDataView2.h"
#include "diagrams/ItemVMSView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "tests/diagrams/SignScreenFixture.h"
#include "tests/support/Require.h"
#include "ui/GlobalNaviAction.h"
#include "ui/PageScrollView.h"
#include "ui/ZelUrlImageCropperView.h"

#include <filesystem>

namespace {

// The sign and diagram screens at both screen heights as a user sees them with their pictures loaded:
// each shows its title and its first picture whole; the pictures are written for a person to look at
// (TRAFFIC_UI_SHOTS names a folder to keep them in).
class SignScreenShotsTest : public testsupport::SignScreenTest {
protected:
    // Layout runs first so that the position check reads current frames. The emptiness check
    // guards front(); when it fails it leaves only this helper, and the calling test goes on.
    void expectTitleAndFirstPicture(const std::string& title,
                                    const std::vector<std::shared_ptr<ImageUrlView>>& tiles, double height) {
        window->layoutIfNeeded();
        EXPECT_TRUE(shows(title)) << title << " " << height;
        ASSERT_FALSE(tiles.empty()) << title;
        EXPECT_TRUE(tiles.front()->beenGetImage()) << title << " " << height;
        EXPECT_TRUE(testsupport::liesWhollyOnScreen(*tiles.front())) << title << " " << height;
    }
    // Cuts the height to a whole number and appends it, so the two passes write separate files:
    // "signs" at 568.0 becomes "signs-568".
    std::filesystem::path shotPath(const std::string& name, double height) const {
        return SignScreenTest::shotPath(name + "-" + std::to_string(int(height)));
    }
    void settlePictures(const std::vector<std::shared_ptr<ImageUrlView>>& tiles) {
        EXPECT_TRUE(waitUntilLoaded(tiles));
        host->wait(1);
        host->settle();
    }
    // Pop needs lbTitle, pageV, pageContainerV, pictureViews() and pictureViewOf(), which both
    // pop-over classes used below provide.
    template <class Pop>
    void shootPopOver(const platform::View& screen, const char* name, double height) {
        const auto pop = popOver<Pop>(screen);
        ASSERT_NE(pop, nullptr);
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        // This also holds for an empty list of picture views, so it does not prove that a page
        // exists; the lookup of the shown page below does.
        EXPECT_TRUE(waitForMain([&] {
            return std::ranges::none_of(pop->pictureViews(),
                                        [](const auto& view) { return view->isGetting(); });
        }));
        host->wait(1);
        host->settle();
        EXPECT_FALSE(pop->lbTitle->text().empty()) << name;
        EXPECT_TRUE(shows(pop->lbTitle->text())) << name << " " << height;
        // The page is looked up by the pager's current index because the pop-over is opened from
        // tile 2 or tile 1 and need not stand on its first page.
        const auto& shown = testsupport::require(
            pop->pictureViewOf(size_t(pop->pageV->getCurrentIndex())).get(), "the shown page");
        EXPECT_NE(shown.getInnerImg(), nullptr) << name << " " << height;
        EXPECT_TRUE(testsupport::liesWhollyOnScreen(*pop->pageContainerV)) << name << " " << height;
        EXPECT_TRUE(host->shot(shotPath(name, height)));
        pop->removeFromSuperview();
    }
};

TEST_F(SignScreenShotsTest, SignScreensPagersFavouritesAndGalleryShowTheirTitlesAndPictures) {
    for (const double height : {568.0, 480.0}) {
        useScreenHeight(height);
        // The modal is shared, and the pass at 568 leaves its favourites there; emptying the list
        // gives the pass at 480 the same start.
        EtyModal::sharedModal().setFaviVMSList(std::make_shared<EtyVMSList>());
        const auto signs = openRegistered<ItemVMSDataView2>();
        ASSERT_NE(signs, nullptr);
        settlePictures(signs->pager->tilesInView());
        expectTitleAndFirstPicture("诱导板", signs->pager->tilesInView(), height);
        EXPECT_TRUE(host->shot(shotPath("signs", height)));
        tapView(*signs->pager->tileView(2));
        shootPopOver<ItemGetServiceVMSPopView>(*signs, "sign-pager", height);

        // A new list is built from the signs just loaded, and it is set before the favourites
        // screen is created.
        EtyModal::sharedModal().setFaviVMSList(std::make_shared<EtyVMSList>(signs->attachVMSs));
        GlobalNaviAction::PushComView(ItemFaviVMSView::initView());
        settleAll();
        const auto favourites = topScreen<ItemFaviVMSView>();
        ASSERT_NE(favourites, nullptr);
        settlePictures(favourites->grid->tilesInView());
        expectTitleAndFirstPicture("我的收藏", favourites->grid->tilesInView(), height);
        EXPECT_TRUE(host->shot(shotPath("favourite-signs", height)));

        GlobalNaviAction::PushComView(ItemGetServiceSimPicView::initView());
        settleAll();
        const auto gallery = topScreen<ItemGetServiceSimPicView>();
        ASSERT_NE(gallery, nullptr);
        settlePictures(gallery->grid->tilesInView());
        expectTitleAndFirstPicture("路况简图", gallery->grid->tilesInView(), height);
        EXPECT_TRUE(host->shot(shotPath("diagram-gallery", height)));
        tapView(*gallery->grid->tileView(1));
        shootPopOver<ItemGetServiceSimPicPopView>(*gallery, "diagram-pager", height);

        // This screen has the same title as the first one, so the typed topScreen lookup, not the
        // title, tells them apart.
        GlobalNaviAction::PushComView(ItemVMSDataView::initView());
        settleAll();
        const auto older = topScreen<ItemVMSDataView>();
        ASSERT_NE(older, nullptr);
        settlePictures(older->grid->tilesInView());
        expectTitleAndFirstPicture("诱导板", older->grid->tilesInView(), height);
        EXPECT_TRUE(host->shot(shotPath("older-signs", height)));
        // The chooser has to be expanded before its text field can be tapped, and the tap has to
        // come before the typing so that the field receives it.
        older->expandVMSRoadSwitch();
        host->settle();
        EXPECT_TRUE(host->shot(shotPath("older-signs-chooser", height)));
        tapView(*older->vmsRoadView->tf);
        host->type("bh");
        host->settle();
        // Checks only that the typed text is visible; how the list looks after it is left to the
        // picture.
        EXPECT_TRUE(shows("bh")) << height;
        EXPECT_TRUE(host->shot(shotPath("older-signs-filtered", height)));

        GlobalNaviAction::PushComView(ItemVMSView::initView());
        settleAll();
        EXPECT_TRUE(shows("情报板")) << height;
        EXPECT_TRUE(host->shot(shotPath("sign-page", height)));
    }
}

}  // namespace
