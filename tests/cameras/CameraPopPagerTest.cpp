#include "cameras/ItemGetServiceCCTVPopView.h"
#include "cameras/SnapshotShareSheet.h"
#include "platform/services/share/QQShareClient.h"
#include "platform/services/share/WeChatClient.h"
#include "platform/services/share/WeiboShareClient.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "share/ShareRegistration.h"
#include "tests/cameras/CameraScreenTest.h"
#include "ui/PageScrollView.h"
#include "ui/ZelUrlImageCropperView.h"

using Strings = std::vector<std::string>;

namespace {

// The pager over the blank root screen, on the cameras of a road with five of them.
class CameraPopPagerTest : public testsupport::CameraScreenTest {
protected:
    void SetUp() override {
        CameraScreenTest::SetUp();
        cameras = camerasOfRoad("中山路");
        ASSERT_GE(cameras.size(), 5u);
        cameras.resize(5);
        server().clearRequests();
    }
    std::shared_ptr<ItemGetServiceCCTVPopView> open(const std::shared_ptr<EtyCCTV>& selected) {
        auto pop = ItemGetServiceCCTVPopView::showOver(*root, cameras, selected);
        EXPECT_NE(pop, nullptr);
        return pop;
    }
    void settleLoads(const ItemGetServiceCCTVPopView& pop) {
        EXPECT_TRUE(waitForMain([&] {
            return std::ranges::none_of(pop.urlImageList, [](const auto& view) { return view->isGetting(); });
        }));
        host->settle();
    }
    static bool showsLike(const ItemGetServiceCCTVPopView& pop, const char* name) {
        return pop.btnLike->image(platform::ControlStateNormal) == platform::imageNamed(name);
    }
    void tapButton(const platform::Button& button) {
        host->tap(testsupport::centreOnScreen(button));
        host->settle();
    }

    EtyCCTVList cameras;
};

TEST_F(CameraPopPagerTest, OpensOnTheTappedCameraAndAsksOnlyForWhatNoCameraHolds) {
    cameras[2]->modified = "2026-12-12 08:00";
    cameras[3]->tempGetImg = platform::Image::blank(64, 48);
    const auto pop = open(cameras[2]);
    EXPECT_EQ(pop->pageV->getCurrentIndex(), 2);
    EXPECT_EQ(pop->lbTitle->text(), cameras[2]->cctvName.value_or(""));
    EXPECT_EQ(pop->lbTime->text(), "2026-12-12 08:00");
    EXPECT_EQ(pop->urlImageList[3]->getInnerImg(), cameras[3]->tempGetImg);
    settleLoads(*pop);
    EXPECT_EQ(snapshotRequests(), Strings{cameras[2]->cctvID.value_or("")});
    EXPECT_NE(cameras[2]->tempGetImg, nullptr);
    EXPECT_EQ(cameras[2]->tempGetImg, pop->urlImageList[2]->getInnerImg());

    pop->pageV->scrollToIndex(3, false);  // holds its picture already
    pop->pageV->scrollToIndex(2, false);  // shown once: not asked again
    settleLoads(*pop);
    EXPECT_EQ(snapshotRequests().size(), 1u);
}

TEST_F(CameraPopPagerTest, MissingNameAndTimeShowEmptyAndAnUnlistedCameraShowsNothing) {
    cameras[0]->cctvName.reset();
    cameras[0]->modified.reset();
    const auto pop = open(cameras[0]);
    EXPECT_EQ(pop->lbTitle->text(), "");
    EXPECT_EQ(pop->lbTime->text(), "");
    pop->removeFromSuperview();
    settleLoads(*pop);

    server().clearRequests();
    const auto stranger = open(EtyCCTV::createNew("", "别处", "99999", "", "", "", ""));
    EXPECT_EQ(stranger->pageV->getCurrentIndex(), 0);
    EXPECT_EQ(stranger->lbTitle->text(), "");
    settleLoads(*stranger);
    EXPECT_TRUE(snapshotRequests().empty());
}

TEST_F(CameraPopPagerTest, BackgroundTapsCloseOnlyAfterTheFadeIn) {
    const auto pop = open(cameras[1]);
    host->wait(0.1);
    EXPECT_FALSE(pop->isEnable);
    pop->tryDismiss();
    host->settle();
    ASSERT_EQ(pop->superview(), root.get());
    EXPECT_TRUE(pop->isEnable);
    host->tap({160, 80});  // the darkened background above the panel
    host->wait(0.1);
    EXPECT_FALSE(pop->isEnable);  // closing: taps do nothing more
    host->settle();
    EXPECT_EQ(pop->superview(), nullptr);
}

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
    pop->faviAction();
    EXPECT_EQ(platform::ProgressHUD::status(), "正在操作");
    EXPECT_TRUE(testsupport::waitUntilQuiet());
    host->settle();
    EXPECT_TRUE(EtyModal::checkIsInFavi(*cameras[1]));
    EXPECT_TRUE(showsLike(*pop, "btn_like_f3"));
    EXPECT_FALSE(platform::ProgressHUD::isVisible());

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
    server().setFault(path, sampleserver::Fault::HtmlPage);
    const auto pop = open(cameras[0]);
    settleLoads(*pop);
    EXPECT_EQ(pop->urlImageList[0]->getInnerImg(), EtyModal::getErrImg());
    EXPECT_EQ(cameras[0]->tempGetImg, nullptr);
    pop->sharedAction();
    host->settle();
    EXPECT_TRUE(shows("尚未加载图片成功"));

    server().clearFaults();
    pop->pageV->scrollToIndex(1, false);
    pop->pageV->scrollToIndex(0, false);
    settleLoads(*pop);
    EXPECT_EQ(snapshotRequests().size(), 2u);  // camera 0 once, camera 1 once
    pop->refreshAction();
    pop->refreshAction();  // while the first still loads: nothing more
    settleLoads(*pop);
    EXPECT_EQ(snapshotRequests().size(), 3u);
    EXPECT_NE(cameras[0]->tempGetImg, nullptr);
    EXPECT_NE(cameras[0]->tempGetImg, EtyModal::getErrImg());
}

TEST_F(CameraPopPagerTest, ShareSendsTheShownSnapshotReducedTo300PointsOrSaysWhichAppIsMissing) {
    ShareRegistration::registerShareWrappers();
    auto& weChat = platform::WeChatClient::shared();
    auto& weibo = platform::WeiboShareClient::shared();
    auto& qq = platform::QQShareClient::shared();
    cameras[1]->tempGetImg = platform::Image::blank(800, 600);
    const auto pop = open(cameras[1]);
    host->settle();
    // Which client got the picture, as a decoded image; the Weibo text comes with it.
    struct Case {
        const char* row;
        const char* missing;
        std::function<void(bool)> install;
        std::function<std::optional<platform::Bytes>()> sentPicture;
    };
    const Case cases[] = {
        {"微信好友", "尚未安装微信客户端", [&](bool on) { weChat.setWXAppInstalled(on); },
         [&]() -> std::optional<platform::Bytes> {
             if (weChat.sentRequests().empty()) return std::nullopt;
             return weChat.sentRequests().back().imageData;
         }},
        {"微信朋友圈", "尚未安装微信客户端", [&](bool on) { weChat.setWXAppInstalled(on); },
         [&]() -> std::optional<platform::Bytes> {
             if (weChat.sentRequests().size() < 2) return std::nullopt;
             return weChat.sentRequests().back().imageData;
         }},
        {"新浪微博", "尚未安装新浪微博客户端", [&](bool on) { weibo.setWeiboAppInstalled(on); },
         [&]() -> std::optional<platform::Bytes> {
             if (weibo.sentRequests().empty()) return std::nullopt;
             EXPECT_EQ(weibo.sentRequests().back().text, cameras[1]->cctvName.value_or(""));
             return weibo.sentRequests().back().imageData;
         }},
        {"QQ", "尚未安装QQ客户端", [&](bool on) { qq.setQQInstalled(on); },
         [&]() -> std::optional<platform::Bytes> {
             if (qq.sentRequests().empty()) return std::nullopt;
             return qq.sentRequests().back().imageData;
         }},
    };
    const auto choose = [&](const char* row) {
        tapButton(*pop->btnShare);
        ASSERT_TRUE(shows("选择"));
        const auto at = host->findText(row);
        ASSERT_TRUE(at.has_value()) << row;
        host->tap(*at);
        host->settle();
    };
    for (const Case& c : cases) {
        choose(c.row);
        EXPECT_TRUE(shows(c.missing)) << c.row;
        closeMessage();
        c.install(true);
        choose(c.row);
        const auto sent = c.sentPicture();
        ASSERT_TRUE(sent.has_value()) << c.row;
        const auto picture = platform::Image::decode(*sent);
        ASSERT_NE(picture, nullptr) << c.row;
        EXPECT_LE(std::max(picture->width(), picture->height()) / picture->scale(), 300) << c.row;
        c.install(false);
    }
    weChat.reset();
    weibo.reset();
    qq.reset();
}

}  // namespace
