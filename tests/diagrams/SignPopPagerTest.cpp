#include "diagrams/ItemGetServiceVMSPopView.h"
#include "platform/services/share/QQShareClient.h"
#include "platform/services/share/WeChatClient.h"
#include "platform/services/share/WeiboShareClient.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/draw/ImageNamed.h"
#include "share/ShareRegistration.h"
#include "tests/diagrams/SignScreenFixture.h"
#include "ui/PageScrollView.h"
#include "ui/ZelUrlImageCropperView.h"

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
            return std::ranges::none_of(pop.urlImageList, [](const auto& view) { return view->isGetting(); });
        }));
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        host->settle();
    }
    static bool showsLike(const ItemGetServiceVMSPopView& pop, const char* name) {
        return pop.btnLike->image(platform::ControlStateNormal) == platform::imageNamed(name);
    }

    EtyVMSList signs;
};

TEST_F(SignPopPagerTest, OpensOnTheThirdOfFiveAndAsksOnlyForWhatNoSignHolds) {
    signs[2]->modified = "2026-12-12 08:00";
    signs[3]->tempGetImg = platform::Image::blank(400, 140);
    const auto pop = open(signs[2]);
    EXPECT_EQ(pop->pageV->getCurrentIndex(), 2);
    EXPECT_EQ(pop->lbTitle->text(), signs[2]->poiname.value_or(""));
    EXPECT_EQ(pop->lbTime->text(), "2026-12-12 08:00");
    EXPECT_FALSE(pop->btnLike->isHidden());
    EXPECT_EQ(pop->urlImageList[3]->getInnerImg(), signs[3]->tempGetImg);
    settleLoads(*pop);
    EXPECT_EQ(boardRequests(), Strings{signs[2]->poiid.value_or("")});
    ASSERT_NE(signs[2]->tempGetImg, nullptr);
    EXPECT_EQ(signs[2]->tempGetImg, pop->urlImageList[2]->getInnerImg());

    pop->pageV->scrollToIndex(3, false);  // holds its board already
    pop->pageV->scrollToIndex(2, false);  // shown once: not asked again
    settleLoads(*pop);
    EXPECT_EQ(boardRequests().size(), 1u);
}

TEST_F(SignPopPagerTest, BackgroundTapsCloseOnlyAfterTheFadeIn) {
    const auto pop = open(signs[1]);
    host->wait(0.1);
    EXPECT_FALSE(pop->isEnable);
    host->tap({160, 80});  // the darkened background above the panel, while fading in
    host->settle();
    ASSERT_EQ(pop->superview(), root.get());
    EXPECT_TRUE(pop->isEnable);
    tapView(*pop->pageContainerV);
    EXPECT_EQ(pop->superview(), nullptr);
}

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

TEST_F(SignPopPagerTest, ShareSendsTheBoardAsShownOrSaysWhichAppIsMissing) {
    ShareRegistration::registerShareWrappers();
    auto& weChat = platform::WeChatClient::shared();
    auto& weibo = platform::WeiboShareClient::shared();
    auto& qq = platform::QQShareClient::shared();
    const auto pop = open(signs[1]);
    settleLoads(*pop);
    signs[1]->tempGetImg.reset();
    tapView(*pop->btnShare);
    EXPECT_TRUE(shows("尚未加载图片成功"));
    EXPECT_FALSE(shows("选择"));
    closeMessage();

    signs[1]->tempGetImg = platform::Image::blank(800, 280);
    struct Case {
        const char* row;
        const char* missing;
        std::function<void(bool)> install;
        std::function<size_t()> sent;
        std::function<platform::Bytes()> picture;
    };
    const Case cases[] = {
        {"微信好友", "尚未安装微信客户端", [&](bool on) { weChat.setWXAppInstalled(on); },
         [&] { return weChat.sentRequests().size(); },
         [&] { return weChat.sentRequests().back().imageData; }},
        {"微信朋友圈", "尚未安装微信客户端", [&](bool on) { weChat.setWXAppInstalled(on); },
         [&] { return weChat.sentRequests().size(); },
         [&] { return weChat.sentRequests().back().imageData; }},
        {"新浪微博", "尚未安装新浪微博客户端", [&](bool on) { weibo.setWeiboAppInstalled(on); },
         [&] { return weibo.sentRequests().size(); },
         [&] { return weibo.sentRequests().back().imageData.value_or(platform::Bytes{}); }},
        {"QQ", "尚未安装QQ客户端", [&](bool on) { qq.setQQInstalled(on); },
         [&] { return qq.sentRequests().size(); }, [&] { return qq.sentRequests().back().imageData; }},
    };
    const auto choose = [&](const char* row) {
        tapView(*pop->btnShare);
        ASSERT_TRUE(shows("选择"));
        const auto at = host->findText(row);
        ASSERT_TRUE(at.has_value()) << row;
        host->tap(*at);
        host->settle();
    };
    for (const Case& c : cases) {
        const size_t before = c.sent();
        choose(c.row);
        EXPECT_TRUE(shows(c.missing)) << c.row;
        EXPECT_EQ(c.sent(), before) << c.row;
        closeMessage();
        c.install(true);
        choose(c.row);
        ASSERT_EQ(c.sent(), before + 1) << c.row;
        const auto picture = platform::Image::decode(c.picture());
        ASSERT_NE(picture, nullptr) << c.row;
        EXPECT_EQ(picture->width() / picture->scale(), 800) << c.row;
        c.install(false);
    }
    EXPECT_EQ(weibo.sentRequests().back().text, signs[1]->poiname.value_or(""));
    weChat.reset();
    weibo.reset();
    qq.reset();
}

}  // namespace
