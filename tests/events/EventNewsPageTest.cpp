/*
 * Drives the news list of the events screen with taps against the test's sample server, and checks
 * its rows, its paging, the story page behind a row and the words read aloud. A test that needs
 * fixed stories calls answerNews before openNews, since choosing the tab sends the first request.
 * openNews stores the screen in hub and returns its page as a plain pointer. That pointer belongs
 * to one opening, so tests that close the app window call openNews again.
 */
#include "events/ItemEventMsgDetailView.h"
#include "events/ItemEventMsgPushView.h"
#include "events/TrafficInfoNewsCell.h"
#include "platform/services/web/WebView.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "tests/events/TrafficInfoScreenTest.h"
#include "tools/sample-server/Fault.h"
#include "tools/sample-server/PagedAnswer.h"
#include "ui/ZelHudView.h"

using platform::Json;
using Pages = std::vector<std::string>;

namespace {

constexpr const char* kNews = "message/fetchNews";

// The events screen's news page "交通新闻" and the story page its rows open.
class EventNewsPageTest : public eventstest::TrafficInfoScreenTest {
protected:
    // The events screen turned to "交通新闻", its first page loaded.
    ItemEventMsgPushView* openNews() {
        hub = openHub();
        if (!hub) return nullptr;
        chooseTab("交通新闻");
        return hub->getSubMsgPushV().get();
    }
    static Json story(int number, Json picture, Json url = "http://127.0.0.1:1/none.html") {
        return Json::object({{"newsid", std::to_string(number)},
                             {"newstitle", "新闻" + std::to_string(number)},
                             {"newssimple", "摘要" + std::to_string(number)},
                             {"featureimage", std::move(picture)},
                             {"publishtime", "2026-12-12 08:00:00"},
                             {"url", std::move(url)}});
    }
    // One answer of the stories with the remainder as given.
    void answerNews(Json stories, Json remain) {
        // The handler runs long after this call has returned, so it holds its own copies of the
        // stories and the remainder.
        server().handle(kNews, [stories, remain](const sampleserver::Request&) {
            return sampleserver::Answer::okPaged(stories, remain);
        });
    }
    // Gives null when another kind of screen is on top, which is how a tap that opened no story
    // shows up.
    std::shared_ptr<ItemEventMsgDetailView> storyOnTop() const {
        return std::dynamic_pointer_cast<ItemEventMsgDetailView>(topScreen<CommonView>());
    }

    std::shared_ptr<ItemEventView> hub;
};

TEST_F(EventNewsPageTest, TheNewsTabLoadsOnFirstShowAndGrowsPageByPage) {
    ItemEventMsgPushView* page = openNews();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(hub->titleString(), "交通新闻");
    EXPECT_EQ(pagesAsked(kNews), Pages{"1"});
    ASSERT_GE(page->getSpeakData().size(), 10u);
    EXPECT_TRUE(page->checkIsLoadMoreObj(*page->eventList.back()));
    EXPECT_EQ(rowHeight(*page, 0), page->tbV->bounds().height() / 6);
    // A load taps nothing: the events screen stays on top.
    EXPECT_EQ(topScreen<ItemEventView>(), hub);
    // The first round uses the screen already open; the 480 round reopens it, because the row
    // height follows the window: a sixth of the table before, a fifth now.
    for (double height : {568.0, 480.0}) {
        if (height == 480) {
            closeAppWindow();
            useScreenHeight(480);
            page = openNews();
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(rowHeight(*page, 0), page->tbV->bounds().height() / 5);
        }
        EXPECT_TRUE(host->shot(shotPath("events-news-" + std::to_string(int(height)))));
    }
    const size_t first = page->getSpeakData().size();
    tapLoadMore(*page);
    settleAll();
    // pagesAsked lists the requests so far, those of earlier openings included, so the last entry
    // is the one that belongs to this tap.
    EXPECT_EQ(pagesAsked(kNews).back(), "2");
    EXPECT_GT(page->getSpeakData().size(), first);
}

TEST_F(EventNewsPageTest, AnAnswerWithoutFurtherPagesEndsInTheOnePointLine) {
    answerNews(Json::array({story(1, Json::null()), story(2, "  "), story(3, Json::null())}), Json("0"));
    ItemEventMsgPushView* page = openNews();
    ASSERT_NE(page, nullptr);
    // Three stories plus the closing line make four rows, so the line is row 3 and the story with
    // the blank picture is row 1.
    ASSERT_EQ(rowCount(*page), 4);
    EXPECT_TRUE(page->checkIsPureLineObj(*page->eventList.back()));
    EXPECT_EQ(rowHeight(*page, 3), 1);
    EXPECT_FALSE(shows("加载更多"));
    // Blank picture addresses give text-only rows: no frame, nothing fetched.
    auto* cell = dynamic_cast<TrafficInfoNewsCell*>(rowInView(*page, 1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->imgBackView->superview(), nullptr);
    EXPECT_EQ(cell->titleLabel->text(), "新闻2");
}

TEST_F(EventNewsPageTest, AStoryOpensItsWebPageAndAPageThatCannotLoadSaysSo) {
    ItemEventMsgPushView* page = openNews();
    ASSERT_NE(page, nullptr);
    tapRow(*page, 0);
    settleAll();
    auto opened = storyOnTop();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->titleString(), "详细信息");
    // The spinner stops on success and on failure alike, so hasPage is checked after it to tell
    // the two apart.
    ASSERT_TRUE(waitForMain([&] { return !opened->actV->isAnimating(); }));
    settleAll();
    ASSERT_TRUE(opened->webV->hasPage());
    EXPECT_EQ(opened->webV->title(), GlobalFunction::getSaveString(page->getSpeakData()[0]->title));
    EXPECT_TRUE(host->shot(shotPath("events-news-story")));

    // An address nobody answers stops the spinner as a network failure; a page the server refuses, and
    // no address at all, as a refusal; a page too costly to show as one that cannot be shown.
    struct Case {
        Json url;
        const char* shown;
    };
    const std::string base = "http://127.0.0.1:" + std::to_string(server().port());
    // Each round adds 29 bytes, so the text ends just past 2 MiB: 2,097,167 bytes against a bound
    // of 2,097,152.
    std::string tooLong = "<p>";
    while (tooLong.size() < (std::size_t{2} << 20)) tooLong += "交通管制 traffic control ";
    server().handle("/too-long.html", [tooLong](const sampleserver::Request&) {
        return sampleserver::Answer::raw(200, "text/html; charset=utf-8", tooLong);
    });
    const Case cases[] = {{Json("http://127.0.0.1:1/none.html"), "网络连接失败"},
                          {Json(base + "/none.html"), "获取失败"},
                          {Json::null(), "获取失败"},
                          {Json(base + "/too-long.html"), "页面无法显示"}};
    for (const auto& [url, shown] : cases) {
        // The round before left a story page on top; a fresh window lets the list load this case's
        // single story.
        closeAppWindow();
        useScreenHeight(568);
        answerNews(Json::array({story(1, Json::null(), url)}), Json("0"));
        page = openNews();
        ASSERT_NE(page, nullptr);
        tapRow(*page, 0);
        settleAll();
        auto failed = storyOnTop();
        ASSERT_NE(failed, nullptr);
        ASSERT_TRUE(waitForMain([&] { return !failed->actV->isAnimating(); })) << url.dump();
        host->settle();
        EXPECT_EQ(ZelHudView::sharedView()->stringLabel().text(), shown) << url.dump();
        // The HUD is one shared view, so this message gets time to go before the next case reads
        // the same label.
        host->wait(3);
    }
}

TEST_F(EventNewsPageTest, TheSoundButtonReadsTheStoriesBySummary) {
    answerNews(Json::array({story(1, Json::null()), story(2, Json::null())}), Json("0"));
    ASSERT_NE(openNews(), nullptr);
    hub->speakAction();
    ASSERT_EQ(hub->tempSpeakList.size(), 2u);
    // Story 1 has the title "新闻1" and the summary "摘要1"; getting the latter shows that the title
    // is not read.
    EXPECT_EQ(ItemEventView::createTextByEvent(*hub->tempSpeakList[0]), "摘要1");
    EXPECT_EQ(ItemEventView::createTextByEvent(*hub->tempSpeakList[1]), "摘要2");
    // Ends the reading that speakAction began, so it does not run on past this test.
    hub->stopSpeak();
}

}  // namespace
