/*
 * Opens the screens of the Weibo, panel and information set one after another, takes a picture of
 * each and checks that its texts and main pictures lie wholly on the screen. The single test runs
 * once for each screen height. It logs in to Weibo first, goes on through the Weibo screens, and
 * then walks the table of panel and information screens. Before a picture is taken the test waits
 * for the screen's data and lets the run loop and the host come to rest; each screen is closed
 * before the next one opens.
 */
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/app/WeiboFixture.h"
#include "ui/GlobalNaviAction.h"
#include "weibo/AuthorizeView.h"
#include "weibo/DetailStatusView.h"
#include "weibo/DetailStatusViewController.h"
#include "weibo/OfficialWeiboView.h"
#include "weibo/WeiboAtUsersViewController.h"
#include "weibo/WeiboController.h"
#include "weibo/WeiboSendViewController.h"
#include "weibo/WeiboStatusCell.h"
#include "weibo/retweeted_status_View.h"

using namespace platform;

namespace {

// What a user must see on each screen of the panel and information set: its title and the texts that say
// what it offers, the last of them lowest on the screen.
struct ShownScreen {
    const char* screen;
    std::vector<std::string> texts;
};
const ShownScreen kPanelAndInformationScreens[] = {
    {"ItemTempView", {"交通信息", "路况简图", "情报板", "突发事件", "设置"}},
    {"ConfiSettingView", {"设置", "功能说明", "检查更新", "使用帮助"}},
    {"ItemLoginView", {"用户登录", "登录", "登录后，收藏、路线和报料记录将与账号同步。"}},
    {"ItemTermView", {"服务条款"}},
    {"ItemFunctionDeclarationView", {"功能说明"}},
    {"TermViewController", {"服务条款"}},
    {"CustomResponseViewController", {"意见反馈"}},
    {"AboutUsViewController", {"关于我们"}},
};

// Every screen of the Weibo, panel and information set, written as a picture on a tall and a short
// phone once its data has come (TRAFFIC_UI_SHOTS names a folder to keep them in), showing its title,
// its key texts and its main picture whole.
class ScreenPicturesTest : public testsupport::WeiboScreenTest, public ::testing::WithParamInterface<double> {
protected:
    // The parameter is the screen height. The base builds its shell first and this one replaces
    // it, so the order of the two calls matters.
    void SetUp() override {
        WeiboScreenTest::SetUp();
        makeShell(GetParam());  // the fixture's own shell stands on the tall screen
    }
    // The height in the name keeps the pictures of the two runs apart: "WeiboController-568" and
    // "WeiboController-480".
    std::string name(const std::string& screen) const {
        return screen + "-" + std::to_string(int(GetParam()));
    }
    // With the default condition there is nothing to wait for, and an empty function skips the
    // wait. The condition is first asked after the screen has been opened, so it may look at the
    // top controller.
    void openAndShoot(
        const std::string& screen, const std::function<bool()>& ready = [] { return true; }) {
        open(screen);
        if (ready) {
            ASSERT_TRUE(waitForMain(ready)) << screen;
        }
        RunLoop::main().runUntilIdle();
        host->settle();
        EXPECT_TRUE(shot(name(screen))) << screen;
    }
    // The text shows, none of it cut off at an edge of the screen.
    bool showsWhole(const std::string& text) const {
        // The text may stand on a label or, failing that, on a button. Finding it is not enough:
        // the view that carries it must also lie inside the screen on all sides.
        const View& window = *GlobalObjEty::sharedWin();
        const View* shown = testsupport::labelShowing(window, text);
        if (!shown) shown = testsupport::buttonTitled(window, text);
        return host->findText(text) && shown && testsupport::liesWhollyOnScreen(*shown);
    }
    void expectShownWhole(const std::string& screen, const std::vector<std::string>& texts) const {
        // Each text is checked by itself, so one that is cut off does not hide the result for the
        // others.
        for (const std::string& text : texts) EXPECT_TRUE(showsWhole(text)) << name(screen) << ": " << text;
    }
    // The small picture of the first row on screen that has one; null when none has.
    static const ImageView* firstRowPicture(const TableView& table) {
        for (TableViewCell* row : table.visibleCells()) {
            auto* cell = dynamic_cast<WeiboStatusCell*>(row);
            // A photo view exists in the cell even when it is not in use; only one attached to a
            // parent view counts as shown.
            if (cell && cell->photo->superview()) return cell->photo.get();
        }
        return nullptr;
    }
    // Every small picture of the rows on screen has come.
    static bool picturesShown(const TableView& table) {
        // An attached photo without an image is still on its way, in the post itself or in the
        // forwarded post inside it. A table with no Weibo rows counts as done, so the caller has
        // to make sure first that the rows are there.
        for (TableViewCell* row : table.visibleCells()) {
            auto* cell = dynamic_cast<WeiboStatusCell*>(row);
            if (!cell) continue;
            if (cell->photo->superview() && !cell->photo->image()) return false;
            if (cell->forwardedBox && cell->forwardedBox->photo->superview() &&
                !cell->forwardedBox->photo->image())
                return false;
        }
        return true;
    }
    void closeTop() {
        // A presented screen is not on the navigation stack, so popping would remove the wrong
        // one. It is dismissed instead, without animation.
        if (navigation->presentedViewController())
            navigation->presentedViewController()->dismissViewController(false);
        else
            GlobalNaviAction::PopViewController();
        host->settle();
        passNavigationGuard();
    }
};

}  // namespace

TEST_P(ScreenPicturesTest, EveryScreenIsDrawnWhole) {
    openAndShoot("WeiboController");
    expectShownWhole("WeiboController", {"交警微博", "登录微博后即可查看交警微博"});
    // The login page comes up only after this delay.
    RunLoop::main().advance(WeiboController::kLoginDelay);
    auto* weibo = dynamic_cast<WeiboController*>(top());
    ASSERT_NE(weibo, nullptr);
    // The web view can be null at first, and one that has stopped loading may still hold no page,
    // so all three conditions are needed before the picture.
    ASSERT_TRUE(waitForMain([&] {
        auto* page = weibo->authorizeView().engine().loginWebView();
        return page && !page->isLoading() && page->hasPage();
    }));
    EXPECT_TRUE(shot(name("WeiboLoginPage")));
    EXPECT_TRUE(testsupport::liesWhollyOnScreen(*weibo->authorizeView().engine().loginWebView()));
    allowOnLoginPage(weibo->authorizeView().engine().loginWebView());
    ASSERT_TRUE(alertArrives("登录成功！"));
    ASSERT_TRUE(tapText("确定"));
    ASSERT_TRUE(waitForMain([&] { return weibo->officialWeiboView().flag == 1; }));
    // The layout puts the new rows in place. Without visible rows picturesShown would be true at
    // once and the wait after it would prove nothing.
    GlobalObjEty::sharedWin()->layoutIfNeeded();
    ASSERT_TRUE(waitForMain([&] { return picturesShown(*weibo->officialWeiboView().weiboStatus); }));
    host->settle();
    EXPECT_TRUE(shot(name("OfficialWeiboView")));
    expectShownWhole("OfficialWeiboView", {"交警微博"});
    const ImageView* rowPicture = firstRowPicture(*weibo->officialWeiboView().weiboStatus);
    // Makes sure that some visible row does have a picture, which the wait above does not show by
    // itself.
    ASSERT_NE(rowPicture, nullptr);
    EXPECT_TRUE(testsupport::liesWhollyOnScreen(*rowPicture)) << name("OfficialWeiboView");
    closeTop();

    openAndShoot("DetailStatusViewController", [&] {
        auto* detail = dynamic_cast<DetailStatusViewController*>(top());
        return detail && !detail->detailView->indicatorView->isAnimating();
    });
    expectShownWhole("DetailStatusViewController", {"微博正文"});
    auto* detail = dynamic_cast<DetailStatusViewController*>(top());
    ASSERT_NE(detail, nullptr);
    // The picture view is null until a picture has come, so this check has to stand before the
    // view is measured.
    ASSERT_TRUE(detail->detailView->pictureView) << "the post's picture did not come";
    EXPECT_TRUE(testsupport::liesWhollyOnScreen(*detail->detailView->pictureView)) << name("detail");
    closeTop();
    openAndShoot(WeiboSendViewController::kClassName);
    expectShownWhole(WeiboSendViewController::kClassName, {"发微博", "关闭", "发送"});
    auto* send = dynamic_cast<WeiboSendViewController*>(navigation->presentedViewController());
    ASSERT_NE(send, nullptr);
    EXPECT_TRUE(testsupport::liesWhollyOnScreen(*send->contentTextView)) << name("send");
    closeTop();
    // Opened without openAndShoot, because the picture should show the matches and they come only
    // after a name has been typed.
    open(WeiboAtUsersViewController::kClassName);
    auto* picker = dynamic_cast<WeiboAtUsersViewController*>(navigation->presentedViewController());
    ASSERT_NE(picker, nullptr);
    host->type("敦梅");
    // The stopped spinner is asked for as well, so the picture is not taken while a search still
    // runs.
    ASSERT_TRUE(
        waitForMain([&] { return picker->data.size() >= 3 && !picker->indicatorView->isAnimating(); }));
    host->settle();
    EXPECT_TRUE(shot(name(WeiboAtUsersViewController::kClassName)));
    expectShownWhole(WeiboAtUsersViewController::kClassName, {"@用户", "取消"});
    closeTop();
    for (const ShownScreen& shown : kPanelAndInformationScreens) {
        openAndShoot(shown.screen);
        expectShownWhole(shown.screen, shown.texts);
        closeTop();
    }
}

// The values are the tall and the short screen height. Each runs the test from a fresh shell.
INSTANTIATE_TEST_SUITE_P(TallAndShort, ScreenPicturesTest, ::testing::Values(568.0, 480.0));
