#include "cameras/HorizontalTilePager.h"
#include "diagrams/ItemGetServiceVMSPopView.h"
#include "diagrams/ItemVMSDataView2.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/view/LayerVisibility.h"
#include "tests/diagrams/SignScreenFixture.h"
#include "ui/PageScrollView.h"
#include "ui/ZelHudView.h"
#include "ui/ZelUrlImageCropperView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The sign pager over the blank root screen, on five signs of the road with nine.
class SignPopPagerTest : public testsupport::SignScreenTest {
protected:
    void SetUp() override {
        SignScreenTest::SetUp();
        EtyModal::sharedModal().setFaviVMSList(std::make_shared<EtyVMSList>());
        signs = signsOfRoad(roadWithSigns(9));
        ASSERT_GE(signs.size(), 5u);
        signs.resize(5);
        server().clearRequests();
    }
    std::shared_ptr<ItemGetServiceVMSPopView> open(const std::shared_ptr<EtyVMS>& selected) {
        auto pop = ItemGetServiceVMSPopView::showOver(*root, signs, selected);
        EXPECT_NE(pop, nullptr);
        return pop;
    }
    void settleLoads(const ItemGetServiceVMSPopView& pop) {
        EXPECT_TRUE(waitForMain([&] {
            return std::ranges::none_of(pop.pictureViews(),
                                        [](const auto& view) { return view->isGetting(); });
        }));
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        host->settle();
    }
    // The pager over the sign screen, opened as a user does: the screen from its entry, then a tile.
    std::shared_ptr<ItemGetServiceVMSPopView> openFromTheSignScreen() {
        EtyModal::sharedModal().setFaviVMSList(std::make_shared<EtyVMSList>());
        const auto screen = openRegistered<ItemVMSDataView2>();
        if (!screen) return nullptr;
        EXPECT_TRUE(waitUntilLoaded(screen->pager->tilesInView()));
        tapView(*screen->pager->tileView(0));
        auto pop = popOver<ItemGetServiceVMSPopView>(*screen);
        if (pop) settleLoads(*pop);
        return pop;
    }
    static platform::Rect areaOf(const platform::View& view) {
        return platform::areaOnScreen(view.layer(), view.bounds()).value_or(platform::Rect{});
    }
    static bool showsLike(const ItemGetServiceVMSPopView& pop, const char* name) {
        return pop.btnLike->image(platform::ControlStateNormal) == platform::imageNamed(name);
    }

    EtyVMSList signs;
};

TEST_F(SignPopPagerTest, FavouriteToggleTellsHowItEndedAndChangesTheListOnlyOnSuccess) {
    const auto pop = open(signs[1]);
    settleLoads(*pop);
    struct Step {
        const char* faultPath;  // null: the server agrees
        sampleserver::Fault fault;
        const char* told;
        bool favouriteAfter;
    };
    const Step steps[] = {
        {"poi/likeBoard", sampleserver::Fault::Refused, "收藏失败", false},
        {"poi/likeBoard", sampleserver::Fault::HtmlPage, "网络连接失败", false},
        {nullptr, sampleserver::Fault::None, "收藏成功", true},
        {"poi/dislikeBoard", sampleserver::Fault::Refused, "取消收藏失败", true},
        {"poi/dislikeBoard", sampleserver::Fault::TruncatedJson, "取消收藏失败", true},
        {nullptr, sampleserver::Fault::None, "取消收藏成功", false},
    };
    for (const Step& step : steps) {
        server().clearFaults();
        if (step.faultPath) server().setFault(step.faultPath, step.fault);
        host->tap(testsupport::centreOnScreen(*pop->btnLike));
        EXPECT_TRUE(platform::ProgressHUD::isVisible()) << step.told;
        EXPECT_EQ(platform::ProgressHUD::status(), "正在操作");
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        host->wait(0.2);
        EXPECT_TRUE(shows(step.told)) << step.told;
        EXPECT_FALSE(platform::ProgressHUD::isVisible()) << step.told;
        EXPECT_EQ(EtyModal::checkIsInFaviVMS(*signs[1]), step.favouriteAfter) << step.told;
        EXPECT_TRUE(showsLike(*pop, step.favouriteAfter ? "btn_like_f3" : "btn_like_f2")) << step.told;
        host->settle();  // the message box takes taps once it has come in
        if (step.faultPath) closeMessage();
        host->wait(2);  // the toast goes
    }
    EXPECT_EQ(requestsTo("poi/likeBoard").back().field("poiid"), signs[1]->poiid);
}

// The favourite's toast, on the pager a user opens from the sign screen, hides neither the star that
// was tapped nor the sign's picture with its text nor the page dots under it; on the short screen, with
// no room for it by the buttons, it stands above the pager's panel.
TEST_F(SignPopPagerTest, TheFavouriteToastStandsClearOfTheStarThePictureAndThePageDots) {
    for (const double height : {568.0, 480.0}) {
        SCOPED_TRACE(height);
        useScreenHeight(height);
        const auto pop = openFromTheSignScreen();
        ASSERT_NE(pop, nullptr);
        host->tap(testsupport::centreOnScreen(*pop->btnLike));
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        host->wait(0.2);
        ASSERT_TRUE(shows("收藏成功"));
        const platform::Rect toast = areaOf(ZelHudView::sharedView()->hudView());
        const platform::Rect picture = areaOf(*pop->pageV);
        EXPECT_FALSE(toast.intersects(areaOf(*pop->btnLike)));
        EXPECT_FALSE(toast.intersects(areaOf(pop->pageV->getPageControl())));
        EXPECT_FALSE(toast.intersects(picture));
        if (height == 568) {
            EXPECT_GT(toast.minY(), areaOf(*pop->btnLike).maxY()) << "with room under the buttons, there";
        } else {
            EXPECT_LT(toast.maxY(), areaOf(*pop->midOutContainerV).minY());
        }
        EXPECT_TRUE(host->shot(shotPath("sign-pager-toast-" + std::to_string(int(height)))));
        host->wait(2);  // the toast goes
        pop->removeFromSuperview();
    }
}

// On the short screen the panel comes within a fade of the bottom edge: its black runs to the edge, and
// nothing of the road list beneath shows under the buttons, rather than a row cut in half by the fade.
TEST_F(SignPopPagerTest, OnTheShortScreenNothingOfTheListBeneathShowsUnderTheButtons) {
    useScreenHeight(480);
    const auto pop = openFromTheSignScreen();
    ASSERT_NE(pop, nullptr);
    const auto picture = platform::Renderer::snapshot(*pop->window(), 1);
    ASSERT_NE(picture, nullptr);
    int shown = 0;
    for (int y = int(std::ceil(areaOf(*pop->bottomV).maxY())) + 1; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            const std::uint32_t pixel = picture->pixel(x, y);
            shown += std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF}) > 8;
        }
    }
    EXPECT_EQ(shown, 0);
}

}  // namespace
