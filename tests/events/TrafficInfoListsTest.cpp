/*
 * Drives the paged lists of one tabbed screen with taps, swipes and pulls against the sample
 * server, then checks the requested page numbers, the rows, the row heights and the messages. A
 * test first gives a path its answer or fault, then opens the screen, because a list asks for its
 * first page when its tab is first shown. The two answer builders at the top supply numbered
 * events, so lost or repeated items can be told from the texts. The last test needs no screen: it
 * sets the main run loop's clock and checks how time strings are worded relative to that day.
 */
#include "events/CrossTimeView.h"
#include "events/PlanEventView.h"
#include "events/SuddenEventView.h"
#include "events/TrafficAnnouncementView.h"
#include "events/TrafficBroadcastView.h"
#include "events/TrafficEventDetailController.h"
#include "events/TrafficInfoCellParts.h"
#include "events/TrafficInfoTimeText.h"
#include "events/TrafficNewsController.h"
#include "events/TrafficNewsView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/controller/ProgressHUD.h"
#include "platform/ui/controls/ImageView.h"
#include "tests/events/TrafficInfoScreenTest.h"
#include "tools/sample-server/CityMessages.h"
#include "tools/sample-server/Fault.h"
#include "tools/sample-server/PagedAnswer.h"
#include "ui/ComTab2.h"
#include "ui/LoadMoreCell.h"
#include "ui/PageScrollView.h"

#include <set>

using platform::Json;
using Pages = std::vector<std::string>;

namespace eventstest {

// The returned answerer reads the page number from each request, so one handler serves the first
// load, every "显示更多" and a refresh. With 35 events, pages 1 to 3 hold ten each and page 4 holds
// five.
testsupport::HeldAnswers::Answerer pagesOfEvents(int count, Json imagePath) {
    Json items = Json::array();
    for (int index = 1; index <= count; ++index)
        items.push(Json::object({{"messagebody", "事件" + std::to_string(index)},
                                 {"occtime", "2026-12-12 08:00:00"},
                                 {"imagepath", imagePath}}));
    return [items](const sampleserver::Request& request) {
        return sampleserver::pageAnswer(items, request.field("page").value_or(""),
                                        sampleserver::RemainAs::Number);
    };
}

// Ignores the page asked for and passes the remainder through untouched, so a test can send a
// number, a numeric string or nonsense, and can pair it with any item count.
testsupport::HeldAnswers::Answerer answerOfEvents(int count, Json remain) {
    Json items = Json::array();
    for (int index = 1; index <= count; ++index)
        items.push(
            Json::object({{"messagebody", "事件" + std::to_string(index)}, {"imagepath", Json::null()}}));
    return [items, remain](const sampleserver::Request&) {
        return sampleserver::Answer::okPaged(items, remain);
    };
}

}  // namespace eventstest

namespace {

using eventstest::answerOfEvents;
using eventstest::pagesOfEvents;

class TrafficInfoListsTest : public eventstest::TrafficInfoScreenTest {
protected:
    // "交通资讯" opened on the sudden events, whose list the server answers as given.
    std::shared_ptr<TrafficInfoController> openOnSuddenEvents(testsupport::HeldAnswers::Answerer answer) {
        // The handler has to be in place before the tab is chosen, since that first showing sends
        // the request. A missing screen has already been reported by openInfo; callers still
        // assert on the returned pointer.
        server().handle("message/fetchEvents", std::move(answer));
        auto screen = openInfo();
        if (screen) chooseTab("突发事件");
        return screen;
    }
    // Gives the texts in list order, so callers can check both which item comes first and whether
    // any text occurs twice.
    static std::vector<std::string> contentsOf(const EtyEventList& events) {
        std::vector<std::string> texts;
        for (const auto& event : events) texts.push_back(GlobalFunction::getSaveString(event->content));
        return texts;
    }
    // Empty when the cell or its label does not exist. Callers scroll to the row first, by
    // rowInView or tapLoadMore, so that an empty result means a wrong label and not an unseen row.
    static std::string loadMoreText(const SuddenEventView& page) {
        return page.loadMoreCell && page.loadMoreCell->loadMoreLabel()
                   ? page.loadMoreCell->loadMoreLabel()->text()
                   : "";
    }
};

TEST_F(TrafficInfoListsTest, OpensOnTheNewsAndEachListLoadsOnceWhenItsTabIsFirstShown) {
    auto screen = openInfo();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleString(), "交通资讯");
    EXPECT_EQ(pagesAsked("message/fetchNews"), Pages{"1"});
    EXPECT_FALSE(platform::ProgressHUD::isVisible());
    EXPECT_EQ(screen->trafficAnnouncementView()->eventEtys().size(), 10u);
    // Only the news page in front has loaded; the broadcast list must not ask before its tab is
    // shown.
    EXPECT_TRUE(requestsTo("message/fetchRealTraff").empty());

    const struct {
        const char* tab;  // none: a swipe to the next page
        int index;
        const char* path;  // none: the page loads no list
    } tabs[] = {{"整点播报", 1, "message/fetchRealTraff"},
                {"突发事件", 2, "message/fetchEvents"},
                {"交警微博", 3, nullptr},
                {nullptr, 4, "message/fetchTraffPlan"}};
    // Walks the pages in order, 1 to 4. Whether a page is reached by its tab or by a swipe, the
    // page view and the tab strip must agree on the index.
    for (const auto& tab : tabs) {
        // Marks where this step's requests begin, so that the page without a list is judged only
        // by what was sent after it was shown.
        const auto before = server().requests().size();
        if (tab.tab) {
            chooseTab(tab.tab);
        } else {
            swipeToNextPage();
        }
        EXPECT_EQ(screen->pageV()->getCurrentIndex(), tab.index) << tab.index;
        EXPECT_EQ(screen->cab()->currentIndex(), tab.index) << tab.index;
        if (tab.path) {
            EXPECT_EQ(pagesAsked(tab.path), Pages{"1"}) << tab.index;
        } else {
            // Other requests are allowed here; only a path under "message/" would mean that a list
            // was loaded.
            for (size_t at = before; at < server().requests().size(); ++at)
                EXPECT_FALSE(server().requests()[at].path.starts_with("message/")) << tab.index;
        }
    }
    // Four swipes lead from index 4 back to 0. The requests recorded since the start must still
    // hold a single page 1 for each list checked below, so showing a page again does not load it
    // again.
    for (int page = 4; page > 0; --page) swipeToPreviousPage();  // back through the events to the news
    EXPECT_EQ(screen->pageV()->getCurrentIndex(), 0);
    EXPECT_EQ(pagesAsked("message/fetchNews"), Pages{"1"});
    EXPECT_EQ(pagesAsked("message/fetchEvents"), Pages{"1"});
    EXPECT_NE(screen->weiboController(), nullptr);
}

// Both conditions must hold: 9 items with remainder "5" give 9 rows, 10 items with "5" or 3 give
// 11. "0" and the unreadable "x" both count as nothing left.
TEST_F(TrafficInfoListsTest, TheLoadMoreRowNeedsTenItemsAndAPositiveRemainder) {
    const struct {
        int items;
        Json remain;
        bool showsMore;
    } cases[] = {{9, Json("5"), false},  {10, Json("5"), true},  {10, Json(3), true},
                 {10, Json("0"), false}, {10, Json("x"), false}, {0, Json("0"), false}};
    for (const auto& each : cases) {
        auto screen = openOnSuddenEvents(answerOfEvents(each.items, each.remain));
        ASSERT_NE(screen, nullptr);
        const auto& page = *screen->suddenEventView();
        EXPECT_EQ(rowCount(page), each.items + (each.showsMore ? 1 : 0)) << each.remain.dump();
        if (each.showsMore) {
            // Rows count from 0, so with 10 items the extra row is row 10. Bringing it into view
            // also gives loadMoreText a cell to read.
            ASSERT_NE(rowInView(page, each.items), nullptr);
            EXPECT_EQ(loadMoreText(page), "显示更多");
        }
        // A load never taps a row: nothing opens and nothing unfolds.
        EXPECT_EQ(topController<TrafficInfoController>(), screen);
        EXPECT_FALSE(page.currentSelectedPath.has_value());
        // Leaves the screen so that the next case opens a new one, whose first showing of the tab
        // loads that case's answer.
        navigation->popToRootViewController(false);
        settleAll();
        server().clearRequests();
    }
}

TEST_F(TrafficInfoListsTest, LoadMoreCountsPagesOnUntilTheLastAndARefreshStartsAgainFromPageOne) {
    auto screen = openOnSuddenEvents(pagesOfEvents(35));
    ASSERT_NE(screen, nullptr);
    const auto& page = *screen->suddenEventView();
    // page() is the next page to ask for, not the last one loaded: it is 2 once page 1 has
    // arrived.
    EXPECT_EQ(page.page(), 2);
    // Each tap appends one page: 10 + 10 = 20, then 30, then the last five make 35.
    for (size_t shown : {20u, 30u, 35u}) {
        tapLoadMore(page);
        settleAll();
        EXPECT_EQ(page.eventEtys().size(), shown);
    }
    EXPECT_EQ(pagesAsked("message/fetchEvents"), (Pages{"1", "2", "3", "4"}));
    EXPECT_EQ(rowCount(page), 35);  // the last page's remainder 0 took the row away
    const auto texts = contentsOf(page.eventEtys());
    // The events are numbered, so 35 different texts prove that no page was appended twice or left
    // out.
    EXPECT_EQ(std::set(texts.begin(), texts.end()).size(), 35u);

    pullDown(page);
    settleAll();
    // One page 1 per pull, also when the refresh is answered while the table still bounces back.
    EXPECT_EQ(pagesAsked("message/fetchEvents"), (Pages{"1", "2", "3", "4", "1"}));
    // A refresh replaces the list and does not add to it: 10 events remain of the 35, the next
    // page is 2 again, and the "显示更多" row is back as the eleventh.
    EXPECT_EQ(page.eventEtys().size(), 10u);
    EXPECT_EQ(page.page(), 2);
    EXPECT_EQ(rowCount(page), 11);
}

TEST_F(TrafficInfoListsTest, ALoadMoreWhileOneRunsIsIgnoredAndARefreshDropsItsLateAnswer) {
    auto screen = openOnSuddenEvents(pagesOfEvents(35));
    ASSERT_NE(screen, nullptr);
    const auto& page = *screen->suddenEventView();
    // Only requests for page 2 are held back. The refresh asks for page 1 and is answered at once,
    // which lets it overtake the running load.
    auto held =
        testsupport::HeldAnswers::hold(server(), "message/fetchEvents", pagesOfEvents(35),
                                       [](const auto& request) { return request.field("page") == "2"; });
    tapLoadMore(page);
    // Continues only when the server has the page 2 request in hand; otherwise the second tap
    // might come before the first load was under way.
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    host->settle();
    EXPECT_EQ(loadMoreText(page), "加载中...");
    tapLoadMore(page);
    host->settle();
    // The second tap adds no request, so page 2 appears once.
    EXPECT_EQ(pagesAsked("message/fetchEvents"), (Pages{"1", "2"}));

    pullDown(page);
    host->settle();
    // Three requests and no loading mean that the refresh has been answered while page 2 is still
    // held, the order this test is about.
    ASSERT_TRUE(
        waitForMain([&] { return pagesAsked("message/fetchEvents").size() >= 3 && !page.isLoading(); }));
    host->settle();
    EXPECT_EQ(page.eventEtys().size(), 10u);
    // Now the outdated page 2 arrives. If it were still accepted, the list would grow to 20 events
    // and the page counter would no longer fit it.
    held->release();
    settleAll();
    EXPECT_EQ(pagesAsked("message/fetchEvents"), (Pages{"1", "2", "1"}));
    EXPECT_EQ(page.eventEtys().size(), 10u);
    EXPECT_EQ(contentsOf(page.eventEtys()).front(), "事件1");
    EXPECT_EQ(rowCount(page), 11);
}

TEST_F(TrafficInfoListsTest, FailuresShowNothingOnTheFirstLoadAndTheToastOnARefresh) {
    // The fault is set before the screen opens, so that the very first load of the list meets it.
    server().setFault("message/fetchEvents", sampleserver::Fault::Refused);
    auto screen = openInfo();
    ASSERT_NE(screen, nullptr);
    chooseTab("突发事件");
    const auto& page = *screen->suddenEventView();
    EXPECT_EQ(rowCount(page), 0);
    EXPECT_FALSE(shows("获取失败"));
    EXPECT_FALSE(platform::ProgressHUD::isVisible());
    // A refused request and an HTML page in place of an answer lead to different toasts. Because
    // the texts differ, the toast left from the first case cannot pass for the second.
    const struct {
        sampleserver::Fault fault;
        const char* toast;
    } cases[] = {{sampleserver::Fault::Refused, "刷新失败"},
                 {sampleserver::Fault::HtmlPage, "操作超时，刷新失败"}};
    for (const auto& each : cases) {
        server().setFault("message/fetchEvents", each.fault);
        pullDown(page);
        host->settle();
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        host->settle();
        EXPECT_EQ(ZelHudView::sharedView()->stringLabel().text(), each.toast);
        host->wait(3);
    }
    // The same page must load again after three failures, which shows that a failed load does not
    // leave it stuck in its loading state.
    server().clearFaults();
    pullDown(page);
    settleAll();
    EXPECT_EQ(page.eventEtys().size(), 10u);
}

TEST_F(TrafficInfoListsTest, BroadcastRowsUnfoldToTheirTextAndFoldAgain) {
    const std::string longText(60, 'x');
    std::string chineseText;
    // Eight copies of the sentence make 160 characters, enough to need more than the folded
    // height.
    for (int i = 0; i < 8; ++i) chineseText += "人民路与建设路交叉口车流量较大，请绕行。";
    Json items = Json::array({Json::object({{"messagebody", "短"}, {"remark", "畅通"}}),
                              Json::object({{"messagebody", chineseText}, {"remark", "拥堵"}}),
                              Json::object({{"messagebody", Json::null()}, {"remark", Json::null()}})});
    server().handle("message/fetchRealTraff", [items](const sampleserver::Request&) {
        return sampleserver::Answer::okPaged(items, Json(0));
    });
    auto screen = openInfo();
    ASSERT_NE(screen, nullptr);
    chooseTab("整点播报");
    const auto& page = *screen->trafficBroadcastView();
    ASSERT_EQ(rowCount(page), 3);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(rowHeight(page, row), 80) << row;
    // An unfolded row is its text measured at width 300 plus 40, but at least 80, the height of a
    // folded row.
    const double longHeight = TrafficInfoCellParts::textHeight(chineseText, 300) + 40;
    // Without this the unfolded and folded heights could be equal, and the checks below would pass
    // without any unfolding.
    ASSERT_GT(longHeight, 80);

    tapRow(page, 0);
    host->settle();
    EXPECT_EQ(page.currentSelectedPath, 0u);
    EXPECT_EQ(rowHeight(page, 0), 80);  // a short text keeps the least height
    // Tapping another row moves the selection, so at most one row is unfolded; a second tap on the
    // same row clears it.
    tapRow(page, 1);
    host->settle();
    EXPECT_EQ(page.currentSelectedPath, 1u);
    EXPECT_EQ(rowHeight(page, 0), 80);
    EXPECT_DOUBLE_EQ(rowHeight(page, 1), longHeight);
    tapRow(page, 1);
    host->settle();
    EXPECT_FALSE(page.currentSelectedPath.has_value());
    EXPECT_EQ(rowHeight(page, 1), 80);
    // A null text and remark show as empty.
    tapRow(page, 2);
    host->settle();
    EXPECT_EQ(rowHeight(page, 2), 80);
}

// A picture narrows the text from 300 to 234. The unfolded height is the text's height plus 55,
// but at least 95.
TEST_F(TrafficInfoListsTest, EventRowsMeasureBesideAPictureAndAPictureRowOpensTheEventPage) {
    std::string text;
    for (int i = 0; i < 6; ++i) text += "施工路段占用两条车道，车辆通行缓慢，请提前绕行。";
    const std::string picture = server().baseUrl() + "/pictures/event-S01.jpg";
    Json items =
        Json::array({Json::object({{"messagebody", text}, {"remark", "施工"}, {"imagepath", picture}}),
                     Json::object({{"messagebody", text}, {"remark", "施工"}, {"imagepath", Json::null()}})});
    server().handle("message/fetchTraffPlan", [items](const sampleserver::Request&) {
        return sampleserver::Answer::okPaged(items, Json("0"));
    });
    auto screen = openInfo();
    ASSERT_NE(screen, nullptr);
    chooseTab("交警微博");
    // Goes from index 3 to the plan page at index 4, which is reached by a swipe and not by a tab.
    swipeToNextPage();
    const auto& page = *screen->planEventView();
    ASSERT_EQ(page.eventEtys().size(), 2u);
    EXPECT_EQ(topController<TrafficInfoController>(), screen);  // the picture row first was not opened
    const auto& withPicture = *page.eventEtys()[0];
    const auto& textOnly = *page.eventEtys()[1];
    EXPECT_DOUBLE_EQ(page.rowHeight(withPicture, true),
                     std::max(TrafficInfoCellParts::textHeight(text, 234) + 55, 95.0));
    EXPECT_DOUBLE_EQ(page.rowHeight(textOnly, true),
                     std::max(TrafficInfoCellParts::textHeight(text, 300) + 55, 95.0));
    // The same text wraps into more lines at the smaller width. As the other height is at least
    // 95, a greater one must come from the text and not from the minimum.
    EXPECT_GT(page.rowHeight(withPicture, true), page.rowHeight(textOnly, true));

    // The row without a picture unfolds in place. The picture row is tapped last because it puts
    // another controller on top of the list.
    tapRow(page, 1);
    host->settle();
    EXPECT_EQ(page.currentSelectedPath, 1u);
    EXPECT_DOUBLE_EQ(rowHeight(page, 1), page.rowHeight(textOnly, true));
    tapRow(page, 0);
    settleAll();
    EXPECT_NE(topController<TrafficEventDetailController>(), nullptr);
}

TEST_F(TrafficInfoListsTest, TheNewsPageShowsTheFirstStoryLargeAndOpensTheArticle) {
    auto screen = openInfo();
    ASSERT_NE(screen, nullptr);
    const auto& page = *screen->trafficAnnouncementView();
    // Ten stories and the "显示更多" row. The first story is 222 high, the others 75, and row 10,
    // which is not a story, 44.
    ASSERT_GE(rowCount(page), 11);
    EXPECT_EQ(rowHeight(page, 0), 222);
    EXPECT_EQ(rowHeight(page, 1), 75);
    EXPECT_EQ(rowHeight(page, 10), 44);
    tapRow(page, 2);
    settleAll();
    auto article = topController<TrafficNewsController>();
    ASSERT_NE(article, nullptr);
    // Row 2 must open the third item of the list: the large first row counts as an ordinary index
    // and shifts nothing.
    EXPECT_EQ(article->attachEty(), page.eventEtys()[2]);
    EXPECT_EQ(article->contentV()->attachAllList().size(), 10u);
}

TEST_F(TrafficInfoListsTest, TravelTimesShowOneRowPerRoadWithTheMarkOfItsState) {
    auto screen = openInfo();
    ASSERT_NE(screen, nullptr);
    const auto& travel = screen->crossTimeView();
    ASSERT_NE(travel, nullptr);
    settleAll();
    EXPECT_EQ(travel->eventEtys().size(), sampleserver::cityMessages().travelTimes.size());
    // One row for each road exactly, so this list has no "显示更多" row.
    EXPECT_EQ(travel->theTableView->getInnerTableView()->numberOfRowsInSection(0),
              int(sampleserver::cityMessages().travelTimes.size()));
    const struct {
        const char* state;
        const char* mark;
    } marks[] = {{"畅通", "crossTime1"},
                 {"缓慢", "crossTime2"},
                 {"拥堵", "crossTime3"},
                 {"未知", nullptr},
                 {"", nullptr}};
    for (const auto& each : marks) {
        // The result is null for a state without a mark. Both sides become strings because
        // comparing the pointers would compare addresses, and null has to be replaced before a
        // string is built from it.
        const char* mark = CrossTimeView::stateImageName(each.state);
        EXPECT_EQ(mark ? std::string(mark) : "", each.mark ? std::string(each.mark) : "") << each.state;
    }
}

// Yesterday is judged by calendar day: from 1 December, 30 November is "昨天" although the month
// differs, and likewise 31 December from 1 January. Older days lose the year in the text with the
// clock and lose the clock in the other. In the twelve-hour clock 00:30 becomes "上午 12:30" and
// 12:15 "下午 12:15". A time without seconds gives empty texts.
TEST(TrafficInfoTimeText, TodayAndYesterdayFollowTheCalendarAcrossAMonthEnd) {
    using platform::Date;
    using platform::TimeZone;
    const struct {
        Date now;
        const char* time;
        const char* withClock;
        const char* dayOnly;
    } cases[] = {
        {Date::fromComponents(2026, 12, 1, 8, 0, 0, TimeZone::device()), "2026-11-30 22:05:00",
         "昨天 下午 10:05", "昨天"},
        {Date::fromComponents(2026, 12, 1, 8, 0, 0, TimeZone::device()), "2026-12-01 00:30:00",
         "今天 上午 12:30", "今天"},
        {Date::fromComponents(2026, 12, 1, 8, 0, 0, TimeZone::device()), "2026-11-01 12:15:00",
         "11-01 下午 12:15", "2026-11-01"},
        {Date::fromComponents(2027, 1, 1, 9, 0, 0, TimeZone::device()), "2026-12-31 23:59:00",
         "昨天 下午 11:59", "昨天"},
        {Date::fromComponents(2027, 1, 1, 9, 0, 0, TimeZone::device()), "2026-12-30 09:00:00",
         "12-30 上午 09:00", "2026-12-30"},
        {Date::fromComponents(2027, 1, 1, 9, 0, 0, TimeZone::device()), "2027-01-01 13:00", "", ""},
        // Days their month lacks are no time, not the first days of the next month.
        {Date::fromComponents(2026, 3, 1, 12, 0, 0, TimeZone::device()), "2026-02-29 10:00:00", "", ""},
        {Date::fromComponents(2026, 3, 2, 12, 0, 0, TimeZone::device()), "2026-02-30 10:00:00", "", ""},
        {Date::fromComponents(2026, 5, 1, 12, 0, 0, TimeZone::device()), "2026-04-31 10:00:00", "", ""},
    };
    for (const auto& each : cases) {
        // "Today" comes from the run loop's clock, so each case sets its own. For the impossible
        // dates it is the very day they would roll over to, for example 2026-02-30 to 2 March, so
        // a lenient reading would show up as "今天".
        platform::RunLoop::main().useVirtualClock(each.now);
        EXPECT_EQ(TrafficInfoTimeText::transferTime(Json(each.time)), each.withClock) << each.time;
        EXPECT_EQ(TrafficInfoTimeText::formatDateWithString(Json(each.time)), each.dayOnly) << each.time;
    }
    EXPECT_EQ(TrafficInfoTimeText::transferTime(Json::null()), "");
    // The main run loop outlives this test, so the last case's instant must not stay set.
    platform::RunLoop::main().useVirtualClock();
}

}  // namespace
