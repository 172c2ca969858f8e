/*
 * Opens the near-by panel's events page against the sample server and checks loading, unfolding
 * rows, opening a picture's page and the notices for empty or failed answers. A test first sets
 * the server's answer with answerEvents() if it needs a certain list, then calls openEvents(),
 * which taps its way to the page and returns it loaded. Taps on rows and refreshes follow, and the
 * results are read from the page's own list, its table and the requests the server recorded.
 * Answers and faults are set per path, so they take effect at the next load, not on rows already
 * shown.
 */
#include "cameras/ItemNearElementView.h"
#include "events/ItemNearEventView.h"
#include "events/TrafficEventDetailController.h"
#include "platform/core/BundleInfo.h"
#include "platform/ui/draw/Image.h"
#include "platform/ui/scroll/TableView.h"
#include "tests/events/TrafficInfoScreenTest.h"
#include "tests/support/QuietNetwork.h"
#include "tools/sample-server/Fault.h"
#include "ui/ZelPushRefreshHelper.h"

#include <algorithm>
#include <string>

using platform::Json;

namespace {

// The path serves both to script the answer or fault and to count requests.
constexpr const char* kEvents = "poi/fetchAroundTenMessage";

// The near-by panel's events page, opened on its tab as a user reaches it.
class NearbyEventsTest : public eventstest::TrafficInfoScreenTest {
protected:
    // Returns null with a failure already recorded when a step finds nothing, so callers assert on
    // the result before using it. The pointer is not an owning one: the page belongs to the panel
    // kept in the fixture, and a second call replaces that panel.
    ItemNearEventView* openEvents() {
        EXPECT_TRUE(ScreenRegistry::shared().open(ItemNearElementView::kClassName));
        settleAll();
        const auto screen = topScreen<CommonView>();
        panel = screen ? findIn<ItemNearElementView>(*screen) : nullptr;
        if (!panel) {
            ADD_FAILURE() << "no near-by panel on top";
            return nullptr;
        }
        const auto tab = host->findText("附近事件");
        if (!tab) {
            ADD_FAILURE() << "no events tab";
            return nullptr;
        }
        host->tap(*tab);
        settleAll();
        auto* page = dynamic_cast<ItemNearEventView*>(panel->myNearEventView().get());
        if (!page) {
            ADD_FAILURE() << "the panel's events page is not the near-by events list";
            return nullptr;
        }
        // Settling alone may end before the server's answer arrives, so this waits until the
        // refresh helper has left its loading state; the settle after it lets the rows lay out.
        EXPECT_TRUE(waitForMain(
            [&] { return page->refreshObj().currentState() != ZelPushRefreshHelper::StateLoading; }));
        settleAll();
        return page;
    }
    // Searches depth first and returns the first match, looking at each child before what lies
    // inside it. The parent itself is not tested.
    template <class T>
    static std::shared_ptr<T> findIn(const platform::View& parent) {
        for (const auto& child : parent.subviews()) {
            if (auto found = std::dynamic_pointer_cast<T>(child)) return found;
            if (auto inside = findIn<T>(*child)) return inside;
        }
        return nullptr;
    }
    // The handler holds its own copy of the list, since it runs after this call has returned. A
    // later call for the same path takes over from the earlier one.
    void answerEvents(Json events) {
        server().handle(kEvents,
                        [events](const sampleserver::Request&) { return sampleserver::Answer::ok(events); });
    }
    // The picture is passed as Json so that a test can tell null, a text-only event, from an empty
    // string, which still counts as a picture.
    static Json event(const std::string& text, Json picture) {
        return Json::object({{"messagebody", text},
                             {"remark", "人民路"},
                             {"occtime", "2026-12-12 08:00:00"},
                             {"imagepath", std::move(picture)}});
    }
    double heightOf(ItemNearEventView& page, int row) const {
        return page.tbV()->rectForRowAtIndexPath({0, row}).height();
    }
    void tapEvent(ItemNearEventView& page, int row) {
        // A table has cells only for rows near the visible part, so the row is scrolled in without
        // animation and laid out before its cell is asked for. Otherwise the cell could be null or
        // its centre out of date.
        page.tbV()->scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::Middle, false);
        window->layoutIfNeeded();
        platform::TableViewCell* cell = page.tbV()->cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr) << row;
        host->tap(testsupport::centreOnScreen(*cell));
        settleAll();
    }
    // A notice shows by being a subview of the table itself; taken off, it has another superview
    // or none.
    static bool showsNotice(ItemNearEventView& page, const std::shared_ptr<platform::View>& notice) {
        return notice->superview() == page.tbV().get();
    }

    // Keeps the panel, and with it the page openEvents() returned, alive through the test.
    std::shared_ptr<ItemNearElementView> panel;
};

TEST_F(NearbyEventsTest, TheCitysEventsLoadOnceWhenTheTabIsFirstChosen) {
    for (double height : {568.0, 480.0}) {
        useScreenHeight(height);
        // Forgets the requests of the previous height, so that the count of one holds for each
        // opening by itself.
        server().clearRequests();
        ItemNearEventView* page = openEvents();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(requestsTo(kEvents).size(), 1u);
        ASSERT_FALSE(page->attachEventList.empty());
        EXPECT_EQ(page->tbV()->numberOfRowsInSection(0), int(page->attachEventList.size()));
        EXPECT_EQ(heightOf(*page, 0), 95);
        EXPECT_FALSE(showsNotice(*page, page->errNoDataView));
        // Pictures arrive after the rows do; without this wait the count below could run while
        // they are still loading.
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        const auto pictures = std::count_if(page->attachEventList.begin(), page->attachEventList.end(),
                                            [](const auto& event) { return event->tempImage != nullptr; });
        EXPECT_GT(pictures, 0);
        // Kept reduced to the row's 80 points on their longer side, in the screen's pixels, so they
        // show sharp: the city's pictures are all larger than that.
        const int pixels = int(80 * platform::BundleInfo::main().screenScale);
        EXPECT_GT(pixels, 80);
        for (const auto& event : page->attachEventList) {
            if (!event->tempImage) continue;
            EXPECT_EQ(std::max(event->tempImage->width(), event->tempImage->height()), pixels);
        }
        EXPECT_TRUE(host->shot(shotPath("near-by-events-" + std::to_string(int(height)))));
        page->setStart();  // shown again: nothing more loads
        settleAll();
        EXPECT_EQ(requestsTo(kEvents).size(), 1u);
    }
}

TEST_F(NearbyEventsTest, RowsUnfoldToTheirWholeTextOneAtATime) {
    std::string longText;
    for (int i = 0; i < 6; ++i) longText += "人民路与建设路交叉口发生交通事故，车辆缓行，请绕行。";
    answerEvents(Json::array(
        {event(longText, Json::null()), event("短", Json::null()), event(longText, Json::null())}));
    ItemNearEventView* page = openEvents();
    ASSERT_NE(page, nullptr);
    // The whole text, 169 points high at 300 points wide, and the row's 55 points around it.
    const double unfolded = 169 + 55;

    tapEvent(*page, 0);
    // Compares pointers: the selected event is the very object in the list, not an equal one.
    EXPECT_EQ(page->currentSelectEty, page->attachEventList[0]);
    EXPECT_DOUBLE_EQ(heightOf(*page, 0), unfolded);
    EXPECT_TRUE(host->shot(shotPath("near-by-events-unfolded")));
    tapEvent(*page, 2);  // the second unfolds and the first folds
    EXPECT_EQ(heightOf(*page, 0), 95);
    EXPECT_DOUBLE_EQ(heightOf(*page, 2), unfolded);
    // A second tap on the unfolded row folds it and leaves nothing selected.
    tapEvent(*page, 2);
    EXPECT_EQ(page->currentSelectEty, nullptr);
    EXPECT_EQ(heightOf(*page, 2), 95);
    tapEvent(*page, 1);  // a short text keeps the row's height
    // Being selected and being taller are separate: the short text is the current one, though its
    // height stays at 95.
    EXPECT_EQ(page->currentSelectEty, page->attachEventList[1]);
    EXPECT_EQ(heightOf(*page, 1), 95);
    EXPECT_EQ(topController<TrafficEventDetailController>(), nullptr);  // text-only rows open nothing

    // A new list brings new events: nothing stays unfolded.
    page->refreshObj().triggerRefresh();
    settleAll();
    EXPECT_EQ(page->currentSelectEty, nullptr);
}

TEST_F(NearbyEventsTest, AnEventWithAPictureOpensItsPage) {
    answerEvents(Json::array({event("有图的事件", Json("")), event("无图", Json::null())}));
    ItemNearEventView* page = openEvents();
    ASSERT_NE(page, nullptr);
    tapEvent(*page, 0);  // an empty address counts as a picture
    EXPECT_NE(topController<TrafficEventDetailController>(), nullptr);
    // Opening the page takes the place of unfolding, so the tap selects nothing.
    EXPECT_EQ(page->currentSelectEty, nullptr);
}

TEST_F(NearbyEventsTest, AnEmptyAnswerAndFailuresLayTheirNoticeOverTheList) {
    // One row is loaded first, so that there is something for the failures to leave standing.
    answerEvents(Json::array({event("事件", Json::null())}));
    ItemNearEventView* page = openEvents();
    ASSERT_NE(page, nullptr);
    const auto reload = [&] {
        page->refreshObj().triggerRefresh();
        settleAll();
    };
    // Each fault is paired with a pointer to the page's notice member: a refused request brings
    // errFailView, a web page in place of data brings errOffLineView.
    const struct {
        sampleserver::Fault fault;
        std::shared_ptr<platform::View> ItemNearEventView::*notice;
    } cases[] = {{sampleserver::Fault::Refused, &ItemNearEventView::errFailView},
                 {sampleserver::Fault::HtmlPage, &ItemNearEventView::errOffLineView}};
    for (const auto& each : cases) {
        server().setFault(kEvents, each.fault);
        reload();
        EXPECT_TRUE(showsNotice(*page, (*page).*each.notice));
        EXPECT_EQ(page->attachEventList.size(), 1u);  // the rows shown before stay, under the notice
    }
    // The fault must go before the empty answer can get through. Unlike a failure, a successful
    // empty answer removes the old rows and puts its own notice in place of the others.
    server().clearFaults();
    answerEvents(Json::array());
    reload();
    EXPECT_TRUE(page->attachEventList.empty());
    EXPECT_TRUE(showsNotice(*page, page->errNoDataView));
    EXPECT_FALSE(showsNotice(*page, page->errFailView));
    EXPECT_FALSE(showsNotice(*page, page->errOffLineView));
    EXPECT_TRUE(shows("附近暂无交通事件"));
    EXPECT_TRUE(host->shot(shotPath("near-by-events-none")));
}

}  // namespace
