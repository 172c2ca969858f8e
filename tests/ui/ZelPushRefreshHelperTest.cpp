#include "ui/ZelPushRefreshHelper.h"

#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/touch/TouchDriver.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"
#include "tests/support/TestFiles.h"
#include "ui/ZelTableView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace platform;

namespace {

// A list of 30 rows filling a 320 x 568 screen, with the header on its inner table.
class ZelPushRefreshHelperTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        for (int row = 0; row < 30; ++row)
            rows->push_back(std::make_shared<std::string>("第" + std::to_string(row + 1) + "条路况"));
        list = std::make_shared<ZelTableView>(Rect::make(0, 0, 320, 568));
        list->sectionArrays = [this](int) { return rows; };
        list->proccessCellBlock = [](const ZelRowObject& object) {
            auto cell = std::make_shared<TableViewCell>();
            cell->textLabel().setText(*object.as<std::string>());
            return cell;
        };
        list->showShape();
        window->addSubview(list);
        host = std::make_unique<HeadlessHost>(window);
    }

    std::shared_ptr<ScrollView> scroll() const { return list->getInnerTableView(); }
    // A finger that pulls the content down by exactly `pull` points: its first move starts the drag,
    // and the rubber band halves the rest.
    void pull(double pull) {
        driver.drag({160, 200}, {160, 200 + 4 * pull}, 1.0, 2);
        host->wait(3);  // the bounce back glides on the clock
    }
    std::shared_ptr<ZelSectionArray> rows = std::make_shared<ZelSectionArray>();
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<ZelTableView> list;
    std::unique_ptr<HeadlessHost> host;
    TouchDriver driver;
};

TEST_F(ZelPushRefreshHelperTest, LettingGoAtSixtyPointsRefreshesOnceUntilCompleted) {
    scroll()->setPagingEnabled(true);
    ZelPushRefreshHelper helper(scroll());
    int refreshes = 0;
    helper.refreshBlock = [&] { ++refreshes; };
    EXPECT_EQ(helper.lbState().text(), "下拉刷新");
    EXPECT_EQ(helper.lbTime().text(), "上次刷新:从不");

    pull(59);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(helper.currentState(), ZelPushRefreshHelper::StateNormal);
    EXPECT_EQ(scroll()->contentOffset().y, 0);

    std::string stateWhileHeld;
    scroll()->addContentOffsetObserver(this, [&](Point offset) {
        if (offset.y == -60 && scroll()->isDragging()) stateWhileHeld = helper.lbState().text();
    });
    pull(60);
    scroll()->removeContentOffsetObservers(this);
    EXPECT_EQ(stateWhileHeld, "释放立即刷新");
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(helper.lbState().text(), "正在刷新");
    EXPECT_TRUE(helper.actView().isAnimating());
    EXPECT_EQ(scroll()->contentInset().top, 60);
    EXPECT_EQ(scroll()->contentOffset().y, -60);  // the header's last 60 points stay in view
    EXPECT_FALSE(scroll()->isPagingEnabled());

    pull(80);  // pulls while loading change nothing
    helper.triggerRefresh();
    EXPECT_EQ(refreshes, 1);

    helper.completed();
    host->wait(1);
    EXPECT_EQ(helper.lbState().text(), "下拉刷新");
    EXPECT_FALSE(helper.actView().isAnimating());
    EXPECT_EQ(scroll()->contentInset().top, 0);
    EXPECT_EQ(scroll()->contentOffset().y, 0);
    EXPECT_TRUE(scroll()->isPagingEnabled());
}

TEST_F(ZelPushRefreshHelperTest, ALongPullRefreshesAndCompletedTurnsTheArrowBack) {
    ZelPushRefreshHelper helper(scroll());
    int refreshes = 0;
    helper.refreshBlock = [&] { ++refreshes; };
    pull(100);  // well past the line
    EXPECT_EQ(refreshes, 1);
    helper.completed();
    host->wait(1);
    EXPECT_EQ(helper.arrowImgView().transform(), AffineTransform::identity());
    EXPECT_FALSE(helper.arrowImgView().isHidden());
}

TEST_F(ZelPushRefreshHelperTest, ContentCarriedPastTheLineWithoutAFingerRefreshes) {
    ZelPushRefreshHelper helper(scroll());
    int refreshes = 0;
    helper.refreshBlock = [&] { ++refreshes; };
    scroll()->setContentOffset({0, -59});
    EXPECT_EQ(refreshes, 0);
    scroll()->setContentOffset({0, -70});
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(helper.currentState(), ZelPushRefreshHelper::StateLoading);
}

// A load answered at once completes while the content is still past the line: its bounce back is no
// new pull, but the next pull is.
TEST_F(ZelPushRefreshHelperTest, ALoadCompletedDuringTheBounceBackRefreshesOncePerPull) {
    ZelPushRefreshHelper helper(scroll());
    int refreshes = 0;
    helper.refreshBlock = [&] {
        ++refreshes;
        helper.completed();
    };
    pull(80);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(scroll()->contentOffset().y, 0);
    EXPECT_EQ(helper.currentState(), ZelPushRefreshHelper::StateNormal);
    pull(80);
    EXPECT_EQ(refreshes, 2);
}

// The texts follow the clock: ages under a minute, minutes, today's time, then the date.
TEST_F(ZelPushRefreshHelperTest, LastRefreshTextsFollowTheClock) {
    struct Case {
        Date refreshed;
        Date now;
        const char* text;
    };
    const TimeZone zone = TimeZone::device();
    const auto at = [&](int month, int day, int hour, int minute, int second = 0) {
        return Date::fromComponents(2026, month, day, hour, minute, second, zone);
    };
    const Case cases[] = {
        {at(12, 12, 9, 0, 0), at(12, 12, 9, 0, 30), "刚刚"},
        {at(12, 12, 9, 5, 0), at(12, 12, 9, 0, 0), "刚刚"},  // a date in the future
        {at(12, 12, 9, 0, 1), at(12, 12, 9, 6, 0), "5分钟前"},
        {at(12, 12, 8, 5, 0), at(12, 12, 9, 15, 0), "今天 08:05"},
        {at(11, 30, 23, 30, 0), at(12, 1, 1, 0, 0), "2026-11-30"},
        {at(12, 1, 8, 0, 0), at(12, 12, 8, 0, 0), "2026-12-01"},
    };
    for (const auto& c : cases) {
        RunLoop::main().useVirtualClock(c.now);
        EXPECT_EQ(ZelPushRefreshHelper::setTimeFormat(c.refreshed), c.text) << c.text;
    }
}

TEST_F(ZelPushRefreshHelperTest, AKeyedHeaderKeepsItsDateInItsOwnFile) {
    {
        ZelPushRefreshHelper helper(scroll(), "a/b");
        helper.updateLastRefreshTime();
        EXPECT_EQ(helper.lbTime().text(), "上次刷新:刚刚");
    }
    EXPECT_TRUE(std::filesystem::exists(AppHome::documents() / "ZelPushRefreshab.plist"));
    RunLoop::main().advance(5 * 60 + 59);
    ZelPushRefreshHelper again(scroll(), "a/b");
    EXPECT_EQ(again.lbTime().text(), "上次刷新:5分钟前");
    ZelPushRefreshHelper other(scroll(), "c");
    EXPECT_EQ(other.lbTime().text(), "上次刷新:从不");
    // A damaged file of any length is no date, and is not read: a read of 64 GB would end the app.
    ASSERT_TRUE(testsupport::makeHugeFile(AppHome::documents() / "ZelPushRefreshd.plist"));
    ZelPushRefreshHelper damaged(scroll(), "d");
    EXPECT_EQ(damaged.lbTime().text(), "上次刷新:从不");
}

}  // namespace
