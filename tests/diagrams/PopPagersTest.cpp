// What every pop-up pager over a list of pictures does, whatever it pages: cameras or signs.
#include "cameras/ItemGetServiceCCTVPopView.h"
#include "diagrams/ItemGetServiceVMSPopView.h"
#include "platform/services/share/QQShareClient.h"
#include "platform/services/share/WeChatClient.h"
#include "platform/services/share/WeiboShareClient.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "share/ShareRegistration.h"
#include "tests/diagrams/SignScreenFixture.h"
#include "ui/PageScrollView.h"
#include "ui/ZelUrlImageCropperView.h"

#include <functional>
#include <type_traits>

namespace {

// The pager of type Pop over the blank root screen, on five entities of the sample city (cameras of a
// road with five or more, or five signs of the road with nine).
template <class Pop>
class PopPagersTest : public testsupport::SignScreenTest {
protected:
    // Picks the branch of each if constexpr below; the other is discarded for that Pop, so a sign
    // needs no cctvID and a camera no poiid.
    static constexpr bool kPagesCameras = std::is_same_v<Pop, ItemGetServiceCCTVPopView>;
    using List = typename Pop::List;
    using Entity = typename List::value_type::element_type;

    void SetUp() override {
        SignScreenTest::SetUp();
        if constexpr (kPagesCameras) {
            entities = camerasOfRoad("中山路");
        } else {
            // The modal is shared between tests, so the sign pager is given an empty favourites
            // list whatever was set before.
            EtyModal::sharedModal().setFaviVMSList(std::make_shared<EtyVMSList>());
            entities = signsOfRoad(roadWithSigns(9));
        }
        // Must come before the resize, which would pad a shorter list with null entities.
        ASSERT_GE(entities.size(), 5u);
        entities.resize(5);
        // Fetching the lists made requests too; cleared, the log counts only what the pager asks
        // for.
        server().clearRequests();
    }

    std::shared_ptr<Pop> open(const std::shared_ptr<Entity>& selected) {
        auto pop = Pop::showOver(*root, entities, selected);
        EXPECT_NE(pop, nullptr);
        return pop;
    }
    // Waits in three steps: no picture view still loading, then no traffic left, then the screen
    // at rest, so that checks and taps meet a final state.
    void settleLoads(const Pop& pop) {
        EXPECT_TRUE(waitForMain([&] {
            return std::ranges::none_of(pop.pictureViews(),
                                        [](const auto& view) { return view->isGetting(); });
        }));
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        host->settle();
    }

    // The ids of the entities whose pictures were asked for, sorted.
    static Strings picturesAsked() {
        if constexpr (kPagesCameras)
            return snapshotRequests();
        else
            return boardRequests();
    }
    static std::string idOf(const Entity& entity) {
        if constexpr (kPagesCameras)
            return entity.cctvID.value_or("");
        else
            return entity.poiid.value_or("");
    }
    static std::string nameOf(const Entity& entity) {
        if constexpr (kPagesCameras)
            return entity.cctvName.value_or("");
        else
            return entity.poiname.value_or("");
    }
    // A camera's snapshot is shared at most 300 points on its longer side; a sign's board as shown.
    static constexpr double kSharedWidthOf800 = kPagesCameras ? 300 : 800;

    List entities;
};

using Pagers = ::testing::Types<ItemGetServiceCCTVPopView, ItemGetServiceVMSPopView>;
// Each test below runs once per pager type. The fixture is a dependent base there, so its members
// are reached through this->.
TYPED_TEST_SUITE(PopPagersTest, Pagers);

TYPED_TEST(PopPagersTest, OpensOnTheTappedOneAndAsksOnlyForWhatNoneHolds) {
    auto& entities = this->entities;
    entities[2]->modified = "2026-12-12 08:00";
    // Set before opening, so the pager finds page 3's picture on the entity and has no reason to
    // request it.
    entities[3]->tempGetImg = platform::Image::blank(400, 140);
    const auto pop = this->open(entities[2]);
    EXPECT_EQ(pop->pageV->getCurrentIndex(), 2);
    EXPECT_EQ(pop->lbTitle->text(), this->nameOf(*entities[2]));
    EXPECT_EQ(pop->lbTime->text(), "2026-12-12 08:00");
    EXPECT_FALSE(pop->btnLike->isHidden());
    EXPECT_EQ(pop->pictureViewOf(3)->getInnerImg(), entities[3]->tempGetImg);
    this->settleLoads(*pop);
    // Exactly one id: page 3 had its picture, and page 1, which has none, is not fetched ahead.
    EXPECT_EQ(this->picturesAsked(), testsupport::SignScreenTest::Strings{this->idOf(*entities[2])});
    ASSERT_NE(entities[2]->tempGetImg, nullptr);
    // The loaded picture is written back to the entity as the same object.
    EXPECT_EQ(entities[2]->tempGetImg, pop->pictureViewOf(2)->getInnerImg());

    pop->pageV->scrollToIndex(3, false);  // holds its picture already
    pop->pageV->scrollToIndex(2, false);  // shown once: not asked again
    this->settleLoads(*pop);
    // The log was not cleared after opening, so the one request is still the first one for page 2.
    EXPECT_EQ(this->picturesAsked().size(), 1u);
}

TYPED_TEST(PopPagersTest, BackgroundTapsCloseOnlyAfterTheFadeIn) {
    const auto pop = this->open(this->entities[1]);
    // A tenth of a second falls within the fade-in, while isEnable is still false.
    this->host->wait(0.1);
    EXPECT_FALSE(pop->isEnable);
    this->host->tap({160, 80});  // the darkened background above the panel, while fading in
    // A direct call is refused during the fade as well, not only the tap.
    pop->tryDismiss();
    this->host->settle();
    ASSERT_EQ(pop->superview(), this->root.get());
    EXPECT_TRUE(pop->isEnable);
    // The same point that was ignored above now closes the pager.
    this->host->tap({160, 80});
    this->host->wait(0.1);
    EXPECT_FALSE(pop->isEnable);  // closing: taps do nothing more
    this->host->settle();
    EXPECT_EQ(pop->superview(), nullptr);

    const auto again = this->open(this->entities[1]);
    this->host->settle();
    this->tapView(*again->pageContainerV);  // the picture closes it too
    EXPECT_EQ(again->superview(), nullptr);
}

TYPED_TEST(PopPagersTest, ShareSendsTheShownPictureOrSaysWhatIsMissing) {
    ShareRegistration::registerShareWrappers();
    auto& weChat = platform::WeChatClient::shared();
    auto& weibo = platform::WeiboShareClient::shared();
    auto& qq = platform::QQShareClient::shared();
    auto& shown = *this->entities[1];
    const auto pop = this->open(this->entities[1]);
    this->settleLoads(*pop);
    // Sharing reads the entity's picture when the button is tapped, not the page's view, which
    // loaded its own. Loads have settled by now, so no late answer can fill this in again.
    shown.tempGetImg.reset();
    this->tapView(*pop->btnShare);
    EXPECT_TRUE(this->shows("尚未加载图片成功"));
    EXPECT_FALSE(this->shows("选择"));
    this->closeMessage();

    // A camera's picture shrinks to 300 by 105 points, its longer side going from 800 to 300; a
    // sign's stays 800 wide.
    shown.tempGetImg = platform::Image::blank(800, 280);
    // One row of the share menu: the message when its client is absent, and functions that switch
    // the client on or off and read its log at the time of the call.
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
    // Opens the menu from the share button, then taps the row where its text stands. A failed
    // ASSERT leaves only this lambda, and the loop goes on to its own checks.
    const auto choose = [&](const char* row) {
        this->tapView(*pop->btnShare);
        ASSERT_TRUE(this->shows("选择"));
        const auto at = this->host->findText(row);
        ASSERT_TRUE(at.has_value()) << row;
        this->host->tap(*at);
        this->host->settle();
    };
    // Each row is tried twice: without the client it must tell so and send nothing, with it
    // exactly one request must go out.
    for (const Case& c : cases) {
        // The clients are shared and keep their requests, so the count is relative: the second
        // WeChat row starts with the first one's request already logged.
        const size_t before = c.sent();
        choose(c.row);
        EXPECT_TRUE(this->shows(c.missing)) << c.row;
        EXPECT_EQ(c.sent(), before) << c.row;
        this->closeMessage();
        c.install(true);
        choose(c.row);
        // Stops the test before picture() calls back() on a log that may be empty.
        ASSERT_EQ(c.sent(), before + 1) << c.row;
        const auto picture = platform::Image::decode(c.picture());
        ASSERT_NE(picture, nullptr) << c.row;
        // Width over scale gives points, so the check holds whatever pixel density the shared
        // picture has.
        EXPECT_EQ(picture->width() / picture->scale(), this->kSharedWidthOf800) << c.row;
        // Both WeChat rows use one installed flag; left on, the second would never show the
        // message for a missing client.
        c.install(false);
    }
    // The QQ row adds nothing to Weibo's log, so its last request is still the one sent in this
    // loop.
    EXPECT_EQ(weibo.sentRequests().back().text, this->nameOf(shown));
}

}  // namespace
