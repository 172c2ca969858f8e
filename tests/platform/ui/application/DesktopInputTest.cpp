#include "platform/ui/application/HeadlessHost.h"
#include "platform/ui/controller/AlertView.h"
#include "platform/ui/controller/AlertViewDelegate.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/touch/TapGestureRecognizer.h"
#include "platform/ui/view/Window.h"
#include "tests/support/AppTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Rows of 44 points named by their number; remembers which were chosen.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    int count = 100;
    std::vector<int> chosen;
    int endedGlides = 0;

    int numberOfRowsInSection(TableView&, int) override { return count; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel().setText(std::to_string(path.row));
        return cell;
    }
    void didSelectRowAtIndexPath(TableView&, IndexPath path) override { chosen.push_back(path.row); }
    void scrollViewDidEndDecelerating(ScrollView&) override { ++endedGlides; }
};

// A full-screen window holding a table of 100 rows; the test adds what else it needs.
class DesktopInputTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>();
        table = std::make_shared<TableView>(window->bounds());
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        window->addSubview(table);
        host = std::make_unique<HeadlessHost>(window);
    }
    void TearDown() override {
        host.reset();
        table.reset();
        window.reset();
        AppTest::TearDown();
    }

    // A button at the top left that counts its taps, marked as what Escape presses.
    std::shared_ptr<Button> addBackButton(View& parent, int& taps) {
        auto button = std::make_shared<Button>(Rect::make(5, 25, 36, 36));
        button->setBackTarget(true);
        button->addTarget(nullptr, ControlEventTouchUpInside, [&taps](Control&) { ++taps; });
        parent.addSubview(button);
        return button;
    }

    Rows rows;
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(DesktopInputTest, WheelGlidesTheTableUnderThePointerAndStopsAtItsEnds) {
    EXPECT_TRUE(host->scrollWheel({160, 300}, {0, 120}));
    EXPECT_TRUE(host->scrollWheel({160, 300}, {0, 120}));  // a second notch adds to the first
    host->settle();
    host->wait(1);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 240);
    EXPECT_EQ(rows.endedGlides, 1);  // the same ending as a flick, for screens that load more there

    EXPECT_TRUE(host->scrollWheel({160, 300}, {0, -1000}));
    host->wait(2);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
    EXPECT_FALSE(host->scrollWheel({160, 300}, {0, -40}));  // already at the top: nothing takes it

    rows.count = 3;
    table->reloadData();
    EXPECT_FALSE(host->scrollWheel({160, 300}, {0, 40}));  // short content does not move
}

TEST_F(DesktopInputTest, WheelGoesToTheInnermostViewThatCanMoveThatWay) {
    // A sideways pager of three pages inside the table, over its rows.
    auto pager = std::make_shared<ScrollView>(Rect::make(0, 100, 320, 150));
    pager->setPagingEnabled(true);
    pager->setContentSize({960, 150});
    table->addSubview(pager);

    // A vertical turn over the pager goes through to the table around it, which can move that way.
    EXPECT_TRUE(host->scrollWheel({160, 150}, {0, 40}));
    host->wait(2);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 40);
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, 0);

    // Put inside a vertical scroll view that cannot move, the pager turns its page on a vertical wheel.
    auto still = std::make_shared<ScrollView>(Rect::make(0, 300, 320, 150));
    still->setContentSize({320, 150});
    auto inner = std::make_shared<ScrollView>(still->bounds());
    inner->setPagingEnabled(true);
    inner->setContentSize({960, 150});
    still->addSubview(inner);
    window->addSubview(still);
    EXPECT_TRUE(host->scrollWheel({160, 350}, {0, 10}));  // a small turn still moves one whole page
    EXPECT_TRUE(host->scrollWheel({160, 350}, {0, 10}));  // swallowed while the page snaps
    host->wait(2);
    EXPECT_DOUBLE_EQ(inner->contentOffset().x, 320);
    EXPECT_TRUE(host->scrollWheel({160, 350}, {0, -10}));
    host->wait(2);
    EXPECT_DOUBLE_EQ(inner->contentOffset().x, 0);
}

TEST_F(DesktopInputTest, CtrlWheelZoomsAboutThePointer) {
    class Zooming : public ScrollViewDelegate {
    public:
        View* zoomed = nullptr;
        View* viewForZoomingInScrollView(ScrollView&) override { return zoomed; }
    } delegate;
    auto photo = std::make_shared<ScrollView>(Rect::make(0, 0, 320, 320));
    auto picture = std::make_shared<View>(photo->bounds());
    photo->addSubview(picture);
    photo->setContentSize({320, 320});
    photo->setMaximumZoomScale(4);
    delegate.zoomed = picture.get();
    photo->setDelegate(&delegate);
    window->addSubview(photo);

    EXPECT_TRUE(host->zoomWheel({80, 80}, 2));  // two notches double the size
    EXPECT_DOUBLE_EQ(photo->zoomScale(), 2);
    // The point under the pointer stays under it: (80, 80) of the picture is now at (160, 160).
    EXPECT_DOUBLE_EQ(photo->contentOffset().x, 80);
    EXPECT_DOUBLE_EQ(photo->contentOffset().y, 80);
    EXPECT_FALSE(host->zoomWheel({160, 480}, 2));  // the table does not zoom
}

TEST_F(DesktopInputTest, ATouchOnAGlidingTableStopsItAndChoosesNothing) {
    ASSERT_TRUE(host->drag({160, 500}, {160, 200}, 0.1));
    host->wait(0.1);
    ASSERT_TRUE(table->isDecelerating());
    const int rowUnderTap = int((table->contentOffset().y + 300) / table->rowHeight());

    ASSERT_TRUE(host->tap({160, 300}));
    host->wait(1);
    EXPECT_TRUE(rows.chosen.empty());
    EXPECT_FALSE(table->isDecelerating());
    const double stopped = table->contentOffset().y;
    host->wait(1);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, stopped);
    EXPECT_EQ(rows.endedGlides, 1);

    // At rest, the next tap chooses the row under it; a drag still scrolls after a caught glide.
    ASSERT_TRUE(host->tap({160, 300}));
    host->wait(1);
    ASSERT_EQ(rows.chosen.size(), 1u);
    EXPECT_NEAR(rows.chosen.front(), int((stopped + 300) / table->rowHeight()), 0);
    EXPECT_GE(rows.chosen.front(), rowUnderTap);
}

TEST_F(DesktopInputTest, EscapeTapsTheFrontMostBackTargetAFingerCouldReach) {
    int backTaps = 0;
    auto bar = std::make_shared<View>(Rect::make(0, 20, 320, 44));
    window->addSubview(bar);
    addBackButton(*bar, backTaps);
    EXPECT_TRUE(host->pressEscape());
    host->wait(0.5);
    EXPECT_EQ(backTaps, 1);

    // A pop-up over the screen closes by its backdrop; the bar's button under the backdrop is not pressed.
    auto backdrop = std::make_shared<View>(window->bounds());
    backdrop->setBackTarget(true);
    int closes = 0;
    auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) {
        ++closes;
        backdrop->removeFromSuperview();
    });
    backdrop->addGestureRecognizer(tap);
    auto box = std::make_shared<View>(Rect::make(20, 100, 280, 300));  // covers the backdrop's centre
    backdrop->addSubview(box);
    window->addSubview(backdrop);
    EXPECT_TRUE(host->pressEscape());
    host->wait(0.5);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(backTaps, 1);

    // A hidden back target is not there for Escape; then nothing is.
    bar->setHidden(true);
    EXPECT_FALSE(host->pressEscape());
    EXPECT_EQ(backTaps, 1);
}

TEST_F(DesktopInputTest, EscapeCancelsAnAlert) {
    class Clicks : public AlertViewDelegate {
    public:
        std::vector<int> clicked;
        void alertViewClickedButtonAtIndex(AlertView&, int index) override { clicked.push_back(index); }
    } delegate;
    int backTaps = 0;
    addBackButton(*window, backTaps);
    auto alert = std::make_shared<AlertView>("提示", "确认删除？", &delegate, "取消",
                                             std::vector<std::string>{"删除"});
    alert->show();
    host->settle();
    EXPECT_TRUE(host->pressEscape());
    host->settle();
    EXPECT_EQ(delegate.clicked, (std::vector<int>{alert->cancelButtonIndex()}));
    EXPECT_EQ(backTaps, 0);  // the screen under the alert is not touched
    EXPECT_FALSE(alert->isVisible());
}

}  // namespace
