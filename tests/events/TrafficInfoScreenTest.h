#pragma once
#include "events/PagedListPage.h"
#include "events/TrafficInfoController.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/cameras/CameraScreenTest.h"
#include "tests/events/EventScreenTest.h"
#include "tests/support/samplecity/HeldAnswers.h"
#include "tools/sample-server/Answer.h"
#include "ui/ScreenRegistry.h"
#include "ui/ZelTableView.h"

#include <memory>
#include <string>
#include <vector>

namespace eventstest {

// "交通资讯" and the pages it opens against the sample city, opened as the host does, with the steps a
// user takes on its lists: choosing a tab, tapping a row or "显示更多", pulling a list down.
class TrafficInfoScreenTest : public EventScreenTest {
protected:
    // The controller on top as that class; null when another is.
    template <class Controller>
    std::shared_ptr<Controller> topController() const {
        auto* top = navigation->topViewController();
        return top ? std::dynamic_pointer_cast<Controller>(top->shared_from_this()) : nullptr;
    }
    std::shared_ptr<TrafficInfoController> openInfo() {
        EXPECT_TRUE(ScreenRegistry::shared().open(TrafficInfoController::kClassName));
        settleAll();
        auto screen = topController<TrafficInfoController>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // A finger swipes the pages from right to left, as to the page beyond the strip's last visible tab.
    void swipeToNextPage() { swipePage({280, 300}, {40, 300}); }
    void swipeToPreviousPage() { swipePage({40, 300}, {280, 300}); }

    void swipePage(platform::Point from, platform::Point to) {
        host->drag(from, to, 0.2);
        host->wait(1);
        settleAll();
    }

    template <class Item>
    static platform::TableView& tableOf(const PagedListPage<Item>& page) {
        return *page.tbV->getInnerTableView();
    }
    // The row brought into view; null (with a failure) when it has no cell.
    template <class Item>
    platform::TableViewCell* rowInView(const PagedListPage<Item>& page, int row) {
        auto& table = tableOf(page);
        table.scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::Middle, false);
        window->layoutIfNeeded();
        platform::TableViewCell* cell = table.cellForRowAtIndexPath({0, row});
        EXPECT_NE(cell, nullptr) << "row " << row;
        return cell;
    }
    template <class Item>
    void tapRow(const PagedListPage<Item>& page, int row) {
        platform::TableViewCell* cell = rowInView(page, row);
        ASSERT_NE(cell, nullptr);
        host->tap(testsupport::centreOnScreen(*cell));
    }
    template <class Item>
    double rowHeight(const PagedListPage<Item>& page, int row) {
        return tableOf(page).rectForRowAtIndexPath({0, row}).height();
    }
    template <class Item>
    static int rowCount(const PagedListPage<Item>& page) {
        return tableOf(page).numberOfRowsInSection(0);
    }
    template <class Item>
    void tapLoadMore(const PagedListPage<Item>& page) {
        const int rows = rowCount(page);
        ASSERT_GT(rows, 0);
        ASSERT_TRUE(page.checkIsLoadMoreObj(*page.eventList.back()));
        tapRow(page, rows - 1);
    }
    // A finger pulls the list down from its top well past the trigger and lets go.
    template <class Item>
    void pullDown(const PagedListPage<Item>& page) {
        auto& table = tableOf(page);
        table.setContentOffset({0, 0});
        window->layoutIfNeeded();
        const platform::Point top = testsupport::centreOnScreen(table);
        host->drag({top.x, top.y - 120}, {top.x, top.y + 60}, 0.6);
    }
};

// Pages of 10 made-up events, "事件1" on, as the server pages them: `count` in all.
testsupport::HeldAnswers::Answerer pagesOfEvents(int count,
                                                 platform::Json imagePath = platform::Json::null());
// One answer of `count` made-up events with the remainder as given.
testsupport::HeldAnswers::Answerer answerOfEvents(int count, platform::Json remain);

}  // namespace eventstest
