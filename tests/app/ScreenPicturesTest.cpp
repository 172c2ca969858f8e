#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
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

// Every screen of the Weibo, panel and information set, written as a picture on a tall and a short
// phone once its data has come (TRAFFIC_UI_SHOTS names a folder to keep them in).
class ScreenPicturesTest : public testsupport::WeiboScreenTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        Screen::setMainBounds({320, GetParam()});
        WeiboScreenTest::SetUp();
    }
    std::string name(const std::string& screen) const {
        return screen + "-" + std::to_string(int(GetParam()));
    }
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
    // Every small picture of the rows on screen has come.
    static bool picturesShown(const TableView& table) {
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
    RunLoop::main().advance(WeiboController::kLoginDelay);
    auto* weibo = dynamic_cast<WeiboController*>(top());
    ASSERT_NE(weibo, nullptr);
    ASSERT_TRUE(waitForMain([&] {
        auto* page = weibo->authorizeView().engine().loginWebView();
        return page && !page->isLoading() && page->page();
    }));
    EXPECT_TRUE(shot(name("WeiboLoginPage")));
    allowOnLoginPage(weibo->authorizeView().engine().loginWebView());
    ASSERT_TRUE(alertArrives("登录成功！"));
    ASSERT_TRUE(tapText("确定"));
    ASSERT_TRUE(waitForMain([&] { return weibo->officialWeiboView().flag == 1; }));
    GlobalObjEty::sharedWin()->layoutIfNeeded();
    ASSERT_TRUE(waitForMain([&] { return picturesShown(*weibo->officialWeiboView().weiboStatus); }));
    host->settle();
    EXPECT_TRUE(shot(name("OfficialWeiboView")));
    closeTop();

    openAndShoot("DetailStatusViewController", [&] {
        auto* detail = dynamic_cast<DetailStatusViewController*>(top());
        return detail && !detail->detailView->indicatorView->isAnimating();
    });
    auto* detail = dynamic_cast<DetailStatusViewController*>(top());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->detailView->pictureView) << "the post's picture did not come";
    closeTop();
    openAndShoot(WeiboSendViewController::kClassName);
    closeTop();
    open(WeiboAtUsersViewController::kClassName);
    auto* picker = dynamic_cast<WeiboAtUsersViewController*>(navigation->presentedViewController());
    ASSERT_NE(picker, nullptr);
    host->type("敦梅");
    ASSERT_TRUE(
        waitForMain([&] { return picker->data.size() >= 3 && !picker->indicatorView->isAnimating(); }));
    host->settle();
    EXPECT_TRUE(shot(name(WeiboAtUsersViewController::kClassName)));
    closeTop();
    for (const char* screen :
         {"ItemTempView", "ConfiSettingView", "ItemLoginView", "ItemTermView", "ItemFunctionDeclarationView",
          "TermViewController", "CustomResponseViewController", "AboutUsViewController"}) {
        openAndShoot(screen);
        closeTop();
    }
}

INSTANTIATE_TEST_SUITE_P(TallAndShort, ScreenPicturesTest, ::testing::Values(568.0, 480.0));
