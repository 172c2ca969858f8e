/*
 * Opens the camera pop-up pager over an empty root screen and drives its like, share and refresh
 * actions against the sample server. The tests set a fault on a server path, act, wait for the
 * answer, then compare three things: what the pager shows, what the camera objects and EtyModal
 * hold, and which snapshots the request log lists. Waiting matters, because loads and answers
 * arrive after the action returns.
 */
#include "cameras/ItemGetServiceCCTVPopView.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "tests/cameras/CameraScreenTest.h"
#include "ui/PageScrollView.h"
#include "ui/ZelUrlImageCropperView.h"

namespace {

// The pager over the blank root screen, on the cameras of a road with five of them.
class CameraPopPagerTest : public testsupport::CameraScreenTest {
protected:
    void SetUp() override {
        CameraScreenTest::SetUp();
        cameras = camerasOfRoad("中山路");
        // A fatal failure here keeps the test body from running; with a shorter list the resize
        // below would fill up with null cameras.
        ASSERT_GE(cameras.size(), 5u);
        cameras.resize(5);
        server().clearRequests();
    }
    // Passes on the fixture's `cameras`, so a test that needs altered cameras changes them before
    // it calls this.
    std::shared_ptr<ItemGetServiceCCTVPopView> open(const std::shared_ptr<EtyCCTV>& selected) {
        auto pop = ItemGetServiceCCTVPopView::showOver(*root, cameras, selected);
        EXPECT_NE(pop, nullptr);
        return pop;
    }
    // A picture that failed counts as settled too, since only views still getting one are waited
    // for.
    void settleLoads(const ItemGetServiceCCTVPopView& pop) {
        EXPECT_TRUE(waitForMain([&] {
            return std::ranges::none_of(pop.pictureViews(),
                                        [](const auto& view) { return view->isGetting(); });
        }));
        host->settle();
    }
    static bool showsLike(const ItemGetServiceCCTVPopView& pop, const char* name) {
        return pop.btnLike->image(platform::ControlStateNormal) == platform::imageNamed(name);
    }
    // Goes through a real touch at the button's centre, but does not wait for the network: a
    // caller that needs the answer follows with waitUntilQuiet.
    void tapButton(const platform::Button& button) {
        host->tap(testsupport::centreOnScreen(button));
        host->settle();
    }

    EtyCCTVList cameras;
};

TEST_F(CameraPopPagerTest, MissingNameAndTimeShowEmptyAndAnUnlistedCameraShowsNothing) {
    cameras[0]->cctvName.reset();
    cameras[0]->modified.reset();
    const auto pop = open(cameras[0]);
    EXPECT_EQ(pop->lbTitle->text(), "");
    EXPECT_EQ(pop->lbTime->text(), "");
    pop->removeFromSuperview();
    settleLoads(*pop);

    // The first pager's loads have ended by now, so none of its requests can land in the log that
    // must stay empty for the second one.
    server().clearRequests();
    const auto stranger = open(EtyCCTV::createNew("", "别处", "99999", "", "", "", ""));
    EXPECT_EQ(stranger->pageV->getCurrentIndex(), 0);
    EXPECT_EQ(stranger->lbTitle->text(), "");
    settleLoads(*stranger);
    EXPECT_TRUE(snapshotRequests().empty());
}

// Four rounds on one camera: a refused like, a like, a failed dislike, a dislike. In between,
// btn_like_f2 stands for a camera outside the favourites and btn_like_f3 for one among them.
TEST_F(CameraPopPagerTest, FavouriteToggleChangesTheModelOnlyWhenTheServerAgrees) {
    const auto pop = open(cameras[1]);
    settleLoads(*pop);
    EXPECT_TRUE(showsLike(*pop, "btn_like_f2"));

    server().setFault("poi/likeCamera", sampleserver::Fault::Refused);
    tapButton(*pop->btnLike);
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    host->settle();
    EXPECT_TRUE(shows("收藏失败"));
    EXPECT_FALSE(EtyModal::checkIsInFavi(*cameras[1]));
    EXPECT_TRUE(showsLike(*pop, "btn_like_f2"));
    EXPECT_FALSE(platform::ProgressHUD::isVisible());

    server().clearFaults();
    // Called directly because tapButton settles the screen before it returns, while the busy text
    // has to be read with the request still out.
    pop->faviAction();
    EXPECT_EQ(platform::ProgressHUD::status(), "正在操作");
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    host->settle();
    EXPECT_TRUE(EtyModal::checkIsInFavi(*cameras[1]));
    EXPECT_TRUE(showsLike(*pop, "btn_like_f3"));
    EXPECT_FALSE(platform::ProgressHUD::isVisible());

    // The camera is a favourite now, so the same action goes to the dislike path. A page that is
    // no proper answer reads as a network failure, unlike the refusal above.
    server().setFault("poi/dislikeCamera", sampleserver::Fault::HtmlPage);
    pop->faviAction();
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    host->settle();
    EXPECT_TRUE(shows("网络连接失败"));
    EXPECT_TRUE(EtyModal::checkIsInFavi(*cameras[1]));
    EXPECT_TRUE(showsLike(*pop, "btn_like_f3"));

    server().clearFaults();
    pop->faviAction();
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    host->settle();
    EXPECT_FALSE(EtyModal::checkIsInFavi(*cameras[1]));
    EXPECT_TRUE(showsLike(*pop, "btn_like_f2"));
}

TEST_F(CameraPopPagerTest, RefreshReloadsTheShownSnapshotAndAFailedPageIsRetriedOnlyByRefresh) {
    const std::string path = "/pictures/cameras/" + cameras[0]->cctvID.value_or("") + ".jpg";
    // Set before the pager opens, because opening already asks for the selected camera's picture.
    server().setFault(path, sampleserver::Fault::HtmlPage);
    const auto pop = open(cameras[0]);
    settleLoads(*pop);
    // The error image is only shown: the camera's own tempGetImg stays null, and sharing goes by
    // that lack of a picture.
    EXPECT_EQ(pop->pictureViewOf(0)->getInnerImg(), EtyModal::getErrImg());
    EXPECT_EQ(cameras[0]->tempGetImg, nullptr);
    pop->sharedAction();
    host->settle();
    EXPECT_TRUE(shows("尚未加载图片成功"));

    server().clearFaults();
    // The fault is gone, so a retry of page 0 on the way back would succeed and appear as a third
    // request.
    pop->pageV->scrollToIndex(1, false);
    pop->pageV->scrollToIndex(0, false);
    settleLoads(*pop);
    EXPECT_EQ(snapshotRequests().size(), 2u);  // camera 0 once, camera 1 once
    pop->refreshAction();
    pop->refreshAction();  // while the first still loads: nothing more
    settleLoads(*pop);
    // The two requests from before plus one for both refreshes together.
    EXPECT_EQ(snapshotRequests().size(), 3u);
    EXPECT_NE(cameras[0]->tempGetImg, nullptr);
    EXPECT_NE(cameras[0]->tempGetImg, EtyModal::getErrImg());
}

}  // namespace
