/*
 * Runs the events hub and its three lists against the sample server: loading, paging, refreshing,
 * failures, very large answers and the look of rows and event page. A test opens the hub on a tab,
 * acts by taps and drags, then compares the pages the server was asked for with the rows the list
 * holds. currentActualEventList has the events alone; eventList ends with one more row, a marker
 * that either offers more or closes the list. Overlapping loads are made with HeldAnswers, which
 * keeps chosen requests waiting until the test releases them.
 */
#include "api/AnswerSize.h"
#include "events/EventRowParts.h"
#include "events/ItemEventAccidentView.h"
#include "events/ItemEventBroadCastView.h"
#include "events/ItemEventConstructionView.h"
#include "events/ItemEventDetailView.h"
#include "events/ItemTrafficEventCell.h"
#include "events/NewEventBroadViewCell.h"
#include "events/NewEventBroadViewCell2.h"
#include "platform/core/Text.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "tests/events/EventScreenTest.h"
#include "tests/support/samplecity/HeldAnswers.h"
#include "tools/sample-server/CityMessages.h"
#include "tools/sample-server/Fault.h"
#include "tools/sample-server/PagedAnswer.h"
#include "ui/ComTab.h"
#include "ui/PageScrollView.h"

#include <algorithm>
#include <set>

using platform::Json;
using sampleserver::Fault;
using Pages = std::vector<std::string>;

namespace {

class EventListsTest : public eventstest::EventScreenTest {
protected:
    // The hub with the page of the tab chosen and loaded.
    struct Opened {
        // page is a plain pointer to a page of this hub, so the hub is kept alongside it for as
        // long as the page is used.
        std::shared_ptr<ItemEventView> hub;
        EventListPage* page = nullptr;
    };
    // The hub opens on tab 0, so that tab needs no tap. If the hub does not open, page stays null,
    // and callers need to check only that.
    Opened openOnTab(int index) {
        Opened opened{openHub()};
        if (!opened.hub) return opened;
        if (index > 0) chooseTab(opened.hub->attachTitles[size_t(index)].c_str());
        opened.page = opened.hub->pageAt(index);
        return opened;
    }
};

// Pages of `count` made-up events, "事件1" on, as the server pages them.
testsupport::HeldAnswers::Answerer pagesOfEvents(int count) {
    // The list is built once and copied into the handler, which cuts out the page asked for. The
    // lists page by ten, so 25 events come as 10, 10 and 5, and a second page still leaves more to
    // load.
    Json items = Json::array();
    for (int index = 1; index <= count; ++index)
        items.push(Json::object(
            {{"messagebody", "事件" + std::to_string(index)}, {"occtime", "2014-12-12 08:00:00"}}));
    return [items](const sampleserver::Request& request) {
        return sampleserver::pageAnswer(items, request.field("page").value_or(""),
                                        sampleserver::RemainAs::Number);
    };
}

struct ListCase {
    int tab;
    const char* path;
    const std::vector<sampleserver::CityMessage> sampleserver::CityMessages::*items;  // the city's list
    // The closing row is there in each list, but it takes no height among the broadcasts and one
    // point in the other two.
    double endRowHeight;
};
const ListCase kLists[] = {
    {0, "message/fetchRealTraff", &sampleserver::CityMessages::broadcasts, 0},
    {1, "message/fetchEvents", &sampleserver::CityMessages::suddenEvents, 1},
    {2, "message/fetchTraffPlan", &sampleserver::CityMessages::plannedWorks, 1},
};

TEST_F(EventListsTest, EachPageLoadsItsFirstServerPageWhenFirstShownAndTheTitleFollowsTheTab) {
    auto hub = openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->titleString(), "路况播报");
    EXPECT_EQ(pagesAsked("message/fetchRealTraff"), Pages{"1"});
    // A page that has not been shown yet must not have asked for anything.
    EXPECT_TRUE(pagesAsked("message/fetchEvents").empty());
    chooseTab("突发事件");
    EXPECT_EQ(hub->titleString(), "突发事件");
    EXPECT_EQ(hub->bottomTab->currentIndex(), 1);
    EXPECT_EQ(pagesAsked("message/fetchEvents"), Pages{"1"});
    // A swipe reaches the third page and moves the strip with it.
    window->layoutIfNeeded();
    // The swipe starts from the second tab, so one page to the left ends on the third.
    host->drag({260, 250}, {40, 250}, 0.2);
    host->wait(1);
    settleAll();
    EXPECT_EQ(hub->pageV->getCurrentIndex(), 2);
    EXPECT_EQ(hub->bottomTab->currentIndex(), 2);
    EXPECT_EQ(hub->titleString(), "计划施工");
    // Both tabs have their rows already; going back to them must leave each log at the single page
    // "1".
    chooseTab("路况播报");
    chooseTab("突发事件");
    EXPECT_EQ(pagesAsked("message/fetchRealTraff"), Pages{"1"});
    EXPECT_EQ(pagesAsked("message/fetchEvents"), Pages{"1"});
    EXPECT_EQ(pagesAsked("message/fetchTraffPlan"), Pages{"1"});
}

TEST_F(EventListsTest, PagingToTheEndKeepsOneMarkerRowAndEndsWithTheEndRow) {
    for (const ListCase& list : kLists) {
        const size_t total = (sampleserver::cityMessages().*list.items).size();
        auto [hub, page] = openOnTab(list.tab);
        ASSERT_NE(page, nullptr) << list.path;
        // The pages expected so far, which also gives the rows expected: {"1"} stands for 10 rows,
        // {"1", "2"} for 20.
        Pages asked{"1"};
        // Runs as long as the last row offers more. The limit inside stops the test if a fifth
        // page still does, so a list that never closes cannot loop for ever.
        while (page->checkIsLoadMoreObj(*page->eventList.back())) {
            EXPECT_EQ(markerRows(*page), 1u) << list.path;
            EXPECT_EQ(page->currentActualEventList.size(), asked.size() * 10) << list.path;
            ASSERT_LT(asked.size(), 5u) << list.path;
            loadMore(*page);
            // The number is worked out before the element is added: with one page in the list,
            // size() + 1 gives "2".
            asked.push_back(std::to_string(asked.size() + 1));
        }
        EXPECT_EQ(pagesAsked(list.path), asked) << list.path;
        EXPECT_GT(asked.size(), 2u) << list.path << " should span more than two pages";
        EXPECT_EQ(markerRows(*page), 1u) << list.path;
        EXPECT_TRUE(page->checkIsPureLineObj(*page->eventList.back())) << list.path;
        EXPECT_EQ(page->currentActualEventList.size(), total) << list.path;
        auto& table = tableOf(*page);
        // The events take rows 0 to total - 1, so row total is the closing row, and the table has
        // total + 1 rows.
        EXPECT_EQ(table.rectForRowAtIndexPath({0, int(total)}).height(), list.endRowHeight) << list.path;
        EXPECT_EQ(table.numberOfRowsInSection(0), int(total) + 1) << list.path;
        navigation->popToRootViewController(false);
        settleAll();
        // The next list opens its own hub, and its log has to begin again at "1".
        server().clearRequests();
    }
}

TEST_F(EventListsTest, AFailedLoadMoreAsksForTheSamePageAgainSoEveryItemShowsOnce) {
    struct Case {
        Fault fault;
        const char* message;
    };
    for (const auto& [fault, message] :
         {Case{Fault::Refused, "获取失败"}, Case{Fault::HtmlPage, "网络连接失败"}}) {
        auto [hub, page] = openOnTab(1);
        ASSERT_NE(page, nullptr);
        // Set after the first page has loaded, so that the failure hits the second.
        server().setFault("message/fetchEvents", fault);
        loadMore(*page);
        EXPECT_TRUE(shows(message)) << message;
        closeMessage();
        // The failure leaves the ten rows and the marker that offers more, so the user can tap it
        // again.
        EXPECT_EQ(page->currentActualEventList.size(), 10u) << message;
        EXPECT_TRUE(page->checkIsLoadMoreObj(*page->eventList.back())) << message;
        server().clearFaults();
        loadMore(*page);
        // The page number moves on only with a good answer: the failed "2" is followed by another
        // "2", not by "3".
        EXPECT_EQ(pagesAsked("message/fetchEvents"), (Pages{"1", "2", "2"})) << message;
        const auto texts = contentsOf(page->currentActualEventList);
        EXPECT_EQ(texts.size(), 20u) << message;
        // A set drops repeats, so 20 distinct texts mean that no row of the first page was added a
        // second time.
        EXPECT_EQ(std::set(texts.begin(), texts.end()).size(), 20u) << message;
        navigation->popToRootViewController(false);
        settleAll();
        server().clearRequests();
    }
}

TEST_F(EventListsTest, AFailedRefreshKeepsTheRowsAndWhatIsReadAloudAndALaterOneStartsAgain) {
    auto [hub, page] = openOnTab(2);
    ASSERT_NE(page, nullptr);
    loadMore(*page);
    ASSERT_EQ(page->currentActualEventList.size(), 20u);
    // A copy taken before the refresh, marker included, to compare with what is left after the
    // failure.
    const EtyEventList rows = page->eventList;
    pullDownAnswering(*page, "message/fetchTraffPlan",
                      [](const sampleserver::Request&) { return sampleserver::Answer::refused("操作失败"); });
    EXPECT_TRUE(shows("获取失败"));
    closeMessage();
    // The list stood at page 2, and the refresh still asks for "1".
    EXPECT_EQ(pagesAsked("message/fetchTraffPlan"), (Pages{"1", "2", "1"}));
    EXPECT_EQ(page->eventList, rows);
    // What is read aloud must match the rows still shown, so it keeps all 20 too.
    EXPECT_EQ(page->getSpeakData().size(), 20u);
    // The pull control has to be back at rest and the spinner stopped, or the next pull could not
    // start a refresh.
    EXPECT_EQ(page->refresher->currentState(), ZelPushRefreshHelper::StateNormal);
    EXPECT_FALSE(page->actV->isAnimating());
    // The good refresh answers with made-up events, so "事件1" in front shows that the 20 old rows
    // were replaced and not added to.
    pullDownAnswering(*page, "message/fetchTraffPlan", pagesOfEvents(25));
    EXPECT_EQ(contentsOf(page->currentActualEventList).front(), "事件1");
    EXPECT_EQ(page->currentActualEventList.size(), 10u);
    loadMore(*page);
    // After the refresh the count of pages starts over: the next load asks for "2", although page
    // 2 had been loaded before.
    EXPECT_EQ(pagesAsked("message/fetchTraffPlan"), (Pages{"1", "2", "1", "1", "2"}));
    EXPECT_EQ(page->currentActualEventList.size(), 20u);
}

TEST_F(EventListsTest, ASecondLoadMoreWhileOneRunsIsIgnored) {
    auto [hub, page] = openOnTab(1);
    ASSERT_NE(page, nullptr);
    // Only requests for page 2 are held, which keeps the load running for as long as the test
    // needs.
    auto held =
        testsupport::HeldAnswers::hold(server(), "message/fetchEvents", pagesOfEvents(25),
                                       [](const auto& request) { return request.field("page") == "2"; });
    tapLastRow(*page);
    // The second tap is worth something only while the first load is under way, so the test waits
    // until the server has that request.
    ASSERT_TRUE(waitForMain([&] { return held->waiting() == 1; }));
    EXPECT_TRUE(page->isLoading());
    tapLastRow(*page);
    host->settle();
    // Released after the second tap; a second request for page 2 would show in the log compared
    // below.
    held->release();
    settleAll();
    EXPECT_EQ(pagesAsked("message/fetchEvents"), (Pages{"1", "2"}));
    EXPECT_EQ(page->currentActualEventList.size(), 20u);
    EXPECT_EQ(markerRows(*page), 1u);
}

TEST_F(EventListsTest, ARefreshSupersedesALoadMoreWhoseAnswerIsDropped) {
    auto [hub, page] = openOnTab(0);
    ASSERT_NE(page, nullptr);
    // Holding page 2 alone lets the refresh, which asks for page 1, overtake it.
    auto loadMoreHeld =
        testsupport::HeldAnswers::hold(server(), "message/fetchRealTraff", pagesOfEvents(25),
                                       [](const auto& request) { return request.field("page") == "2"; });
    tapLastRow(*page);
    ASSERT_TRUE(waitForMain([&] { return loadMoreHeld->waiting() == 1; }));
    pullDownAnswering(*page, "message/fetchRealTraff", pagesOfEvents(25));
    // Taken after the refresh and before the late answer, which must not change it.
    const EtyEventList refreshed = page->eventList;
    EXPECT_EQ(contentsOf(page->currentActualEventList).front(), "事件1");
    EXPECT_EQ(page->currentActualEventList.size(), 10u);
    loadMoreHeld->release();
    settleAll();
    EXPECT_EQ(pagesAsked("message/fetchRealTraff"), (Pages{"1", "2", "1"}));
    // Had the late page 2 been taken in, there would be 20 rows and currentPage would be 2. At 1,
    // the next load asks for page 2 of the refreshed list.
    EXPECT_EQ(page->eventList, refreshed);
    EXPECT_EQ(page->currentPage, 1);
    EXPECT_FALSE(page->isLoading());
}

TEST_F(EventListsTest, ATapOnARowShowsItsWholeTextAndOnItsPictureOpensTheEventPage) {
    auto [hub, page] = openOnTab(1);
    ASSERT_NE(page, nullptr);
    // A reference into the page's list, good as long as the list is not replaced; nothing in this
    // test loads it again.
    const auto& event = page->currentActualEventList.front();
    ASSERT_TRUE(event->imagePath.isString());
    // The row's picture arrives after its text. Until it is there, neither the row's image nor the
    // one handed to the event page can be compared.
    ASSERT_TRUE(waitForMain([&] { return event->tempImage != nullptr; }));
    settleAll();
    auto* cell = dynamic_cast<ItemTrafficEventCell*>(tableOf(*page).cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lbContent->frame().width(), 172);
    ASSERT_NE(cell->imgContent->image(), nullptr);
    // The time label belongs to the row but not to the picture, so a tap there has to bring up the
    // text and not the event page.
    host->tap(testsupport::centreOnScreen(*cell->lbTime));
    host->settle();
    EXPECT_TRUE(shows(GlobalFunction::getSaveString(event->content)));
    closeMessage();
    // The log is searched by path, so whatever stands before "/pictures" in the image address is
    // cut off.
    const std::string picturePath =
        event->imagePath.asString()->substr(event->imagePath.asString()->find("/pictures"));
    // Counted before the event page opens; an equal count afterwards shows that the page fetched
    // nothing itself.
    const size_t pictureRequests = requestsTo(picturePath).size();
    host->tap(testsupport::centreOnScreen(*cell->imgContent));
    settleAll();
    auto detail = topScreen<ItemEventDetailView>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->titleString(), "事件详情");
    EXPECT_EQ(detail->lbTitle->text(), GlobalFunction::getSaveString(event->remark));
    EXPECT_EQ(detail->lbtime->text(),
              GlobalFunction::getSaveString(event->eventTime));  // as the server wrote it
    EXPECT_EQ(detail->lbContent->text(), GlobalFunction::getSaveString(event->content));
    EXPECT_EQ(detail->imgV->image(), event->tempImage);
    EXPECT_EQ(detail->imgV->frame().minY(), detail->lbContent->frame().maxY() + 10);
    EXPECT_EQ(requestsTo(picturePath).size(), pictureRequests);  // the picture the row had fetched
}

// An answer far longer than a server page: the list opens on all of it, its last row can be scrolled to
// and shows whole, and a tap on it shows that row's text.
TEST_F(EventListsTest, AnAnswerOfTwentyThousandRowsOpensAndItsLastRowIsReached) {
    constexpr int kRows = 20001;
    Json items = Json::array();
    for (int index = 1; index <= kRows; ++index)
        items.push(Json::object(
            {{"messagebody", "事件" + std::to_string(index)}, {"occtime", "2014-12-12 08:00:00"}}));
    // The handler takes no notice of the page number and sends all rows at once, with nothing left
    // to load.
    server().handle("message/fetchRealTraff", [items](const sampleserver::Request&) {
        return sampleserver::Answer::okPaged(items, Json(0));
    });
    auto [hub, page] = openOnTab(0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->currentActualEventList.size(), size_t(kRows));
    auto& table = tableOf(*page);
    // Index kRows - 1 is the last event; the closing row comes after it at kRows.
    table.scrollToRowAtIndexPath({0, kRows - 1}, platform::TableViewScrollPosition::Bottom, false);
    window->layoutIfNeeded();
    platform::TableViewCell* last = table.cellForRowAtIndexPath({0, kRows - 1});
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(testsupport::liesWhollyOnScreen(*last));
    EXPECT_TRUE(host->shot(shotPath("events-broadcasts-last-of-20001")));
    const auto text = host->findText("事件20001");
    ASSERT_TRUE(text.has_value());
    host->tap(*text);
    host->settle();
    EXPECT_TRUE(shows("返回"));
    // The text has to be found twice: once in the row and once in the message opened over it.
    const auto texts = host->visibleTexts();
    EXPECT_EQ(std::ranges::count(texts, std::string("事件20001"), &platform::HeadlessHost::ShownText::text),
              2);
    closeMessage();
}

// An answer longer than a list may be is refused as it arrives: the list says it could not get its
// data and keeps the rows it showed.
TEST_F(EventListsTest, AnAnswerLongerThanAListMayBeFailsAndTheListKeepsItsRows) {
    auto [hub, page] = openOnTab(0);
    ASSERT_NE(page, nullptr);
    const EtyEventList rows = page->eventList;
    // More than the marker has to be there; on an empty list, unchanged rows would prove nothing.
    ASSERT_GT(rows.size(), 1u);
    pullDownAnswering(*page, "message/fetchRealTraff", [](const sampleserver::Request&) {
        // A whole, readable page padded with white space, so that its length alone is at fault.
        std::string body =
            sampleserver::Answer::okPaged(Json::array({Json::object({{"messagebody", "新消息"}})}), Json(0))
                .bodyText();
        // One past the limit is the shortest answer that must be refused. White space after a JSON
        // value is allowed, so the padding leaves the body readable.
        body.resize(maxAnswerLength(AnswerSize::List) + 1, ' ');
        return sampleserver::Answer::raw(200, "application/json", std::move(body));
    });
    EXPECT_TRUE(shows("获取失败"));
    closeMessage();
    EXPECT_EQ(page->eventList, rows);
}

// The label that shows a row's text, on either kind of events page.
const platform::Label* rowTextLabel(platform::TableViewCell& cell) {
    // Each kind of cell keeps its text label in its own class, so the casts find out which one
    // this is. Any other cell gives null, which callers check. The label belongs to the cell and
    // must not be used after it.
    if (auto* flag = dynamic_cast<NewEventBroadViewCell*>(&cell)) return flag->contentLb.get();
    if (auto* plain = dynamic_cast<NewEventBroadViewCell2*>(&cell)) return plain->contentLb.get();
    if (auto* event = dynamic_cast<ItemTrafficEventCell*>(&cell)) return event->lbContent.get();
    return nullptr;
}

// A row whose text runs to megabytes takes its first characters, in the frame a text of a few lines
// gets, rather than laying the whole text out.
TEST_F(EventListsTest, ARowWithATextOfMegabytesShowsItsFirstCharactersInTheUsualFrame) {
    // The limit is 4,194,304 bytes. Each repeat adds five characters of three UTF-8 bytes, 15 in
    // all, so the text ends at 4,194,315 bytes, or 1,398,105 UTF-16 units.
    std::string huge;
    while (huge.size() < std::size_t{4} << 20) huge += "车多缓行，";
    const std::string ordinary =
        "人民路近建设路路口车多缓行，据路面监测，该路段早高峰车流量较平日明显增加，预计拥堵将持续三十分钟以上"
        "，"
        "请过往车辆提前规划出行路线。";
    const auto row = [](const std::string& text) {
        return Json::object({{"messagebody", text}, {"occtime", "2014-12-12 08:00:00"}});
    };
    const Json items = Json::array({row(huge), row(ordinary)});
    // These two lists cover both sorts of cell: the broadcast cells on the first and
    // ItemTrafficEventCell on the second.
    for (const ListCase& list : {kLists[0], kLists[1]}) {
        server().handle(list.path, [items](const sampleserver::Request&) {
            return sampleserver::Answer::okPaged(items, Json(0));
        });
        auto [hub, page] = openOnTab(list.tab);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->currentActualEventList.size(), 2u) << list.path;
        auto& table = tableOf(*page);
        platform::TableViewCell* hugeRow = table.cellForRowAtIndexPath({0, 0});
        platform::TableViewCell* ordinaryRow = table.cellForRowAtIndexPath({0, 1});
        ASSERT_TRUE(hugeRow && ordinaryRow) << list.path;
        const platform::Label* hugeText = rowTextLabel(*hugeRow);
        const platform::Label* ordinaryText = rowTextLabel(*ordinaryRow);
        ASSERT_TRUE(hugeText && ordinaryText) << list.path;
        // The cut is counted in UTF-16 units, not in bytes. That the whole text starts with what
        // is shown proves that it was shortened at the end and not altered.
        EXPECT_EQ(platform::utf16Length(hugeText->text()), EventRowParts::kRowTextCharacters) << list.path;
        EXPECT_TRUE(huge.starts_with(hugeText->text())) << list.path;
        // The ordinary row is the measure, so the check holds whatever height the list gives to a
        // text of a few lines.
        EXPECT_EQ(hugeText->frame(), ordinaryText->frame()) << list.path;
        // A text below the limit has to come through uncut.
        EXPECT_EQ(ordinaryText->text(), ordinary) << list.path;
        EXPECT_TRUE(host->shot(
            shotPath(std::string("events-row-of-megabytes-") + (list.tab == 0 ? "broadcasts" : "sudden"))));
        navigation->popToRootViewController(false);
        settleAll();
    }
}

// Each list shows its title, the three tabs and its first row's text and picture whole on the screen;
// the event page its title, text and picture. The pictures are written for a person to look at.
TEST_F(EventListsTest, EachScreenShowsItsTitleTabsAndFirstRowWholeOnBothHeights) {
    const auto expectTitleAndTabs = [&](const char* title, const std::string& height) {
        EXPECT_TRUE(shows(title)) << height;
        for (const char* tab : {"路况播报", "突发事件", "计划施工"})
            EXPECT_TRUE(shows(tab)) << tab << " " << height;
    };
    for (const double screenHeight : {568.0, 480.0}) {
        useScreenHeight(screenHeight);
        const std::string height = std::to_string(int(screenHeight));
        auto hub = openHub();
        ASSERT_NE(hub, nullptr);
        // The first row's picture is loaded separately from the list; without this wait the image
        // checks and the screenshot could come too early.
        ASSERT_TRUE(waitForMain(
            [&] { return hub->getSubBroadCastV()->currentActualEventList.front()->tempImage != nullptr; }));
        settleAll();
        expectTitleAndTabs("路况播报", height);
        auto* broadcast = dynamic_cast<NewEventBroadViewCell*>(
            tableOf(*hub->getSubBroadCastV()).cellForRowAtIndexPath({0, 0}));
        ASSERT_NE(broadcast, nullptr) << height;
        EXPECT_TRUE(shows(broadcast->contentLb->text())) << height;
        EXPECT_NE(broadcast->imgV->image(), nullptr) << height;
        EXPECT_TRUE(testsupport::liesWhollyOnScreen(*broadcast->imgV)) << height;
        EXPECT_TRUE(host->shot(shotPath("events-broadcasts-" + height)));

        chooseTab("突发事件");
        EventListPage& sudden = *hub->pageAt(1);
        ASSERT_TRUE(waitForMain([&] { return sudden.currentActualEventList.front()->tempImage != nullptr; }));
        settleAll();
        expectTitleAndTabs("突发事件", height);
        auto* cell = dynamic_cast<ItemTrafficEventCell*>(tableOf(sudden).cellForRowAtIndexPath({0, 0}));
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(shows(cell->lbContent->text())) << height;
        EXPECT_NE(cell->imgContent->image(), nullptr) << height;
        EXPECT_TRUE(testsupport::liesWhollyOnScreen(*cell->imgContent)) << height;
        EXPECT_TRUE(host->shot(shotPath("events-sudden-" + height)));

        chooseTab("计划施工");
        // Two loads bring the list to its third page before the picture is taken.
        loadMore(*hub->pageAt(2));
        loadMore(*hub->pageAt(2));
        expectTitleAndTabs("计划施工", height);
        EXPECT_TRUE(host->shot(shotPath("events-planned-end-" + height)));

        chooseTab("突发事件");
        // This cell was found before the change to the third tab. Coming back does not load the
        // list again, so its first row and picture are still the ones tapped here.
        host->tap(testsupport::centreOnScreen(*cell->imgContent));
        settleAll();
        const auto detail = topScreen<ItemEventDetailView>();
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(shows("事件详情")) << height;
        EXPECT_TRUE(shows(detail->lbContent->text())) << height;
        EXPECT_TRUE(testsupport::liesWhollyOnScreen(*detail->imgV)) << height;
        EXPECT_TRUE(host->shot(shotPath("event-page-" + height)));
        // Leaves the event page and the hub, so that the next height starts with a new hub.
        navigation->popToRootViewController(false);
        settleAll();
    }
}

}  // namespace
