// The news pages and the article of one news item, against the sample city.
#include "api/GlobalDatas.h"
#include "model/EtyNews.h"
#include "model/GlobalFunction.h"
#include "platform/core/NumberFormat.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using platform::Json;
using sampleserver::Answer;
using testsupport::CallbackLog;
using testsupport::fetch;
using testsupport::SampleCityTest;

namespace {

using G = GlobalDatas;
using Fields = std::map<std::string, std::string>;

// Both helpers wait for the answer and return it as a value, so the tests read as plain calls.
class NewsEndpoints : public SampleCityTest {
protected:
    static PagedResult<EtyNews> page(std::int64_t number) {
        return fetch<PagedResult<EtyNews>>([number](auto c) { G::getNewsByPage(number, c); });
    }
    // Yields the article as raw Json, not as a record; its keys are those the city sent.
    static Json article(const std::shared_ptr<EtyNews>& news) {
        return fetch<Json>([news](auto c) { G::getNewsContentByNews(news, c); });
    }
};

// The article request is built from the id alone, so the other values can stay unset. Passing {}
// gives an item without an id.
std::shared_ptr<EtyNews> newsWithID(Json id) {
    return EtyNews::createNew({}, {}, std::move(id), {}, {});
}

}  // namespace

TEST_F(NewsEndpoints, EachOperationPostsItsOwnParameters) {
    struct Case {
        const char* name;
        std::function<void(CallbackLog&)> call;
        const char* path;
        Fields sent;
    };
    // The id 3080 is given once as text and once as a number, and both must be sent as the same
    // text. With no id the newsid field is left out instead of being sent empty, and the request
    // still goes out.
    const Case cases[] = {
        {"page 3",
         [](auto& log) { G::getNewsByPage(3, log.template callbacks<PagedResult<EtyNews>>()); },
         "message/fetchNews",
         {{"page", "3"}}},
        {"article",
         [](auto& log) { G::getNewsContentByNews(newsWithID("3080"), log.template callbacks<Json>()); },
         "message/fetchNewsContentByID",
         {{"newsid", "3080"}}},
        {"article by a number id",
         [](auto& log) { G::getNewsContentByNews(newsWithID(Json(3080)), log.template callbacks<Json>()); },
         "message/fetchNewsContentByID",
         {{"newsid", "3080"}}},
        {"article without id",
         [](auto& log) { G::getNewsContentByNews(newsWithID({}), log.template callbacks<Json>()); },
         "message/fetchNewsContentByID",
         {}},
    };
    for (const Case& c : cases) {
        CallbackLog log;
        c.call(log);
        ASSERT_TRUE(log.waitForEnd()) << c.name;
        // If a call sent nothing, an empty Request takes its place, and the comparison reports a
        // wrong path instead of reading an empty optional.
        const sampleserver::Request sent = server().lastRequest().value_or(sampleserver::Request{});
        EXPECT_EQ(sent.path, c.path) << c.name;
        EXPECT_EQ(sent.fields, c.sent) << c.name;
    }
}

TEST_F(NewsEndpoints, PagesWalkTheWholeNewsListUntilRemainTextReadsZero) {
    std::set<std::string> ids;
    size_t items = 0;
    // Declared outside the loop because its last value is checked afterwards: the list must end on
    // page 3, and page 4 must be empty.
    std::int64_t number = 1;
    for (;; ++number) {
        const PagedResult<EtyNews> result = page(number);
        // The remain is read as text further down, so anything else has to stop the test here.
        ASSERT_TRUE(result.str.isString()) << "the city sends the news remain as text";
        for (const auto& news : result.list) {
            // Ids go into a set while items counts all records; a news item served on two pages
            // would make the set smaller than the count.
            ids.insert(GlobalFunction::getSaveString(news->newsID));
            EXPECT_FALSE(GlobalFunction::getSaveString(news->title).empty());
            EXPECT_TRUE(GlobalFunction::getSaveString(news->url).starts_with(server().baseUrl() + "/news/"));
        }
        items += result.list.size();
        // The walk ends when the remain reaches zero. Page 10 is a stop for a remain that never
        // does; the check for page 3 then fails instead of the loop running on.
        if (platform::parseLeadingInteger(*result.str.asString()) <= 0 || number == 10) break;
    }
    EXPECT_EQ(number, 3);
    EXPECT_EQ(ids.size(), items);
    EXPECT_TRUE(page(number + 1).list.empty());
}

TEST_F(NewsEndpoints, NewsItemsKeepEveryValueAsItCame) {
    struct Case {
        const char* name;
        Answer answer;
        std::vector<Json> titles;
        Json str;
    };
    // Mixes a numeric id, nulls and plain text, so that any conversion on the way into the record
    // would show.
    const Json item = Json::object({{"newstitle", "环城北路夜间施工"},
                                    {"newssimple", nullptr},
                                    {"newsid", 77},
                                    {"featureimage", nullptr},
                                    {"publishtime", "2026-12-01 08:00:00"}});
    // The remain has to keep its type as well: the number 0 stays a number, "2" stays text, and an
    // answer without one leaves str absent. The string beside the item in the first row must be
    // skipped.
    const Case cases[] = {
        {"one item and a number remain",
         Answer::okPaged(Json::array({item, Json("no item")}), Json(0)),
         {"环城北路夜间施工"},
         Json(0)},
        {"empty data", Answer::okPaged(Json::array(), Json("2")), {}, Json("2")},
        {"no remain", Answer::ok(Json::array({item})), {"环城北路夜间施工"}, Json()},
    };
    for (const Case& c : cases) {
        server().handle("message/fetchNews", [answer = c.answer](const auto&) { return answer; });
        const PagedResult<EtyNews> result = page(1);
        std::vector<Json> titles;
        for (const auto& news : result.list) titles.push_back(news->title);
        EXPECT_EQ(titles, c.titles) << c.name;
        EXPECT_EQ(result.str, c.str) << c.name;
    }
    // The handler of the last row is still in place, so this page holds the item from above. That
    // row has to stay one that answers with an item.
    const PagedResult<EtyNews> last = page(1);
    ASSERT_FALSE(last.list.empty());
    const EtyNews& news = *last.list.front();
    // A null sent by the city remains null, which is not the same as absent: the item has no key
    // for url or content, so those two are absent.
    EXPECT_EQ(news.subTitle, Json::null());
    EXPECT_EQ(news.newsID, Json(77));
    EXPECT_EQ(news.imagePath, Json::null());
    EXPECT_EQ(news.time, Json("2026-12-01 08:00:00"));
    EXPECT_TRUE(news.url.isAbsent());
    EXPECT_TRUE(news.content.isAbsent());
}

TEST_F(NewsEndpoints, AnArticleIsTheLastElementOfDataOrAnEmptyObject) {
    // Taken from the city's own answers, before the handler below replaces the article endpoint.
    const auto first = page(1).list.front();
    const Json body = article(first);
    EXPECT_EQ(body["newsid"], first->newsID);
    const std::string html = GlobalFunction::getSaveString(body["newscontent"]);
    // The story carries its headline and date, as its web page does.
    EXPECT_TRUE(html.starts_with("<h1>" + GlobalFunction::getSaveString(first->title) + "</h1>")) << html;
    EXPECT_NE(html.find("<p class=\"time\">" + GlobalFunction::getSaveString(first->time) + "</p>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<img src=\"" + server().baseUrl() + "/pictures/news-"), std::string::npos) << html;

    struct Case {
        const char* name;
        Json data;
        Json expected;
    };
    // Of two objects the later one wins. An empty list and an answer with no data both give an
    // empty object, so a caller can look up keys without first testing for a missing article.
    const Case cases[] = {
        {"two objects",
         Json::array(
             {Json::object({{"newscontent", "<p>旧</p>"}}), Json::object({{"newscontent", "<p>新</p>"}})}),
         Json::object({{"newscontent", "<p>新</p>"}})},
        {"empty list", Json::array(), Json::object()},
        {"no data", Json(), Json::object()},
    };
    for (const Case& c : cases) {
        server().handle("message/fetchNewsContentByID",
                        [data = c.data](const auto&) { return Answer::ok(data); });
        // The id is arbitrary here, since the handler answers without looking at the request.
        EXPECT_EQ(article(newsWithID("1")), c.expected) << c.name;
    }
}
