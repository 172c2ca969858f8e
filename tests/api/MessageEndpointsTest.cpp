// The traffic-message lists and the drivers' shared congestion reports, against the sample city.
#include "api/GlobalDatas.h"
#include "model/EtyEvent.h"
#include "model/EventReportNearbyEty.h"
#include "model/GlobalFunction.h"
#include "platform/core/NumberFormat.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/CityMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

using platform::Json;
using sampleserver::Answer;
using sampleserver::Fault;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::fetch;
using testsupport::SampleCityTest;

namespace {

using G = GlobalDatas;
using Events = RecordList<EtyEvent>;
using Fields = std::map<std::string, std::string>;

// Brings both result shapes to one list: a page holds its list directly, while a plain result is a
// pointer, whose null becomes an empty list. The branch must be if constexpr, because a pointer
// has no member list and the page branch would not compile for it.
template <class Result>
Events eventsOf(const Result& result) {
    if constexpr (std::is_same_v<Result, PagedResult<EtyEvent>>) {
        return result.list;
    } else {
        return result ? *result : Events{};
    }
}

// Binds an operation to a fetch that takes no arguments, so list and page operations can share one
// table. The lambda keeps its own copy of the operation. Result is named by the caller, as in
// events<Page>, since it cannot be deduced from a lambda.
template <class Result>
std::function<Events()> events(std::function<void(RequestCallbacks<Result>)> operation) {
    return [operation] { return eventsOf(fetch(operation)); };
}

// What one event holds after reading kMixedItem.
struct EventFields {
    // Unset members stay absent, so a row that stops after remark expects x to be 0 and the
    // default kind.
    Json content, eventId, eventTime, imagePath, remark;
    float x = 0;
    std::int32_t kind = EtyEvent::kSuddenEvent;
};

struct EventOperation {
    const char* name;
    const char* path;
    Fields sent;
    std::function<Events()> call;
    EventFields fromMixedItem;
};

// One item with a key of every list: "occtime" missing, several keys null.
const Json kMixedItem = Json::object({{"messageid", "M7"},
                                      {"messagepid", "P7"},
                                      {"messagebody", nullptr},
                                      {"remark", "缓慢"},
                                      {"imagepath", nullptr},
                                      {"longitude", "118.5"},
                                      {"latitude", nullptr}});

// Three ways a key can turn out: left absent, kept as null, or replaced by an empty text. The
// comparisons tell them apart.
const Json kAbsent;
const Json kNull = Json::null();
const Json kEmpty("");

// The same item gives different events by operation, so the expected fields are set row by row.
// Its null messagebody becomes an empty text in memos but stays null in broadcasts; its messagepid
// P7 becomes the id in sudden events alone; and its longitude, the text 118.5, becomes a float in
// the sudden event and planned work lists, while their pages leave x at 0. The null imagepath
// shows as null in four of the pages and as absent elsewhere. The table is built on the first call
// and shared by later ones.
const std::vector<EventOperation>& eventOperations() {
    using List = SharedRecordList<EtyEvent>;
    using Page = PagedResult<EtyEvent>;
    static const std::vector<EventOperation> operations = {
        {"memos",
         "message/fetchMemos",
         {},
         events<List>(G::getBroadCastEvent),
         {kEmpty, kAbsent, kAbsent, kAbsent, Json("缓慢")}},
        {"broadcasts",
         "message/fetchRealTraff",
         {},
         events<List>(G::getTrafficBroadcastEvent),
         {kNull, kAbsent, kAbsent, kAbsent, Json("缓慢")}},
        {"broadcast page",
         "message/fetchRealTraff",
         {{"page", "2"}},
         events<Page>([](auto c) { G::getTrafficBroadcastEventByPage(2, c); }),
         {kNull, kAbsent, kAbsent, kNull, Json("缓慢")}},
        {"sudden events",
         "message/fetchEvents",
         {},
         events<List>(G::getSuddenEvent),
         {kEmpty, Json("P7"), kAbsent, kAbsent, kAbsent, 118.5f, EtyEvent::kSuddenEvent}},
        {"sudden event page",
         "message/fetchEvents",
         {{"page", "1"}},
         events<Page>([](auto c) { G::getSuddenEventByPage(1, c); }),
         {kNull, kAbsent, kAbsent, kNull, Json("缓慢")}},
        {"planned works",
         "message/fetchTraffPlan",
         {},
         events<List>(G::getPlanEvent),
         {kEmpty, kEmpty, kEmpty, kAbsent, kAbsent, 118.5f, EtyEvent::kPlannedWork}},
        {"planned work page",
         "message/fetchTraffPlan",
         {{"page", "2"}},
         events<Page>([](auto c) { G::getPlanEventByPage(2, c); }),
         {kNull, kAbsent, kAbsent, kNull, Json("缓慢")}},
        {"announcements",
         "message/fetchNotices",
         {},
         events<List>(G::getTrafficAnnouncement),
         {kNull, kAbsent, kAbsent, kAbsent, kAbsent}},
        {"announcement page",
         "message/fetchNotices",
         {{"page", "1"}},
         events<Page>([](auto c) { G::getTrafficAnnouncementByPage(1, c); }),
         {kNull, kAbsent, kAbsent, kNull, kAbsent}},
        {"travel times",
         "message/fetchTraffTime",
         {},
         events<List>(G::getCrossTime),
         {kEmpty, kAbsent, kAbsent, kAbsent, kAbsent}},
        {"travel time page",
         "message/fetchTraffTime",
         {{"page", "2"}},
         events<List>([](auto c) { G::getCrossTimeByPage(2, c); }),
         {kEmpty, kAbsent, kAbsent, kAbsent, kAbsent}},
    };
    return operations;
}

class MessageEndpoints : public SampleCityTest {};

// Treats the area as flat and scales each axis to kilometres, with the smaller factor for
// longitude because meridians draw together away from the equator. An offset of 0.1 degrees on
// both axes gives 11.1 and 9.63, about 14.7 kilometres in all.
float kilometresFromCentre(float longitude, float latitude) {
    const auto centre = sampleserver::cityMap().centre;
    return float(std::hypot((latitude - centre.latitude) * 111.0, (longitude - centre.longitude) * 96.3));
}

// Looks for a road name anywhere inside the text. A value that is not a text, such as null or a
// number, names no road.
bool namesACityRoad(const Json& text) {
    const std::string* value = text.asString();
    if (!value) return false;
    for (const auto& road : sampleserver::cityMap().roads) {
        if (value->find(road.name) != std::string::npos) return true;
    }
    return false;
}

// Reads "str" as the list screens do: a number or its text, above 0 while pages remain.
std::int64_t remainOf(const Json& str) {
    return platform::parseLeadingInteger(GlobalFunction::getSaveString(str));
}

}  // namespace

// Answers every operation with the same two items and compares what was sent and what was read
// with its row. The bare 7 is there to be skipped.
TEST_F(MessageEndpoints, EachListPostsItsParametersAndReadsEveryKeyItsOwnWay) {
    for (const EventOperation& operation : eventOperations()) {
        server().handle(operation.path, [](const auto&) {
            return Answer::ok(Json::array({kMixedItem, Json(7)}));
        });
        // Several rows share a path, so an old request could pass for the new one if the current
        // operation sent nothing.
        server().clearRequests();
        const Events events = operation.call();

        const sampleserver::Request sent = server().lastRequest().value_or(sampleserver::Request{});
        EXPECT_EQ(sent.path, operation.path) << operation.name;
        EXPECT_EQ(sent.fields, operation.sent) << operation.name;
        ASSERT_EQ(events.size(), 1u) << operation.name << ": an item that is not an object is skipped";
        const EtyEvent& event = *events.front();
        const EventFields& expected = operation.fromMixedItem;
        EXPECT_EQ(event.content, expected.content) << operation.name;
        EXPECT_EQ(event.eventId, expected.eventId) << operation.name;
        EXPECT_EQ(event.eventTime, expected.eventTime) << operation.name;
        EXPECT_EQ(event.imagePath, expected.imagePath) << operation.name;
        EXPECT_EQ(event.remark, expected.remark) << operation.name;
        EXPECT_FLOAT_EQ(event.x, expected.x) << operation.name;
        EXPECT_FLOAT_EQ(event.y, 0) << operation.name;
        EXPECT_EQ(event.tempEventType, expected.kind) << operation.name;
    }
}

TEST_F(MessageEndpoints, TheCityPublishesEveryListAboutItsOwnRoads) {
    for (const EventOperation& operation : eventOperations()) {
        const Events events = operation.call();
        ASSERT_FALSE(events.empty()) << operation.name;
        for (const auto& event : events) {
            // Some broadcasts come without a text; the ticker also runs city-wide lines without a tag.
            const std::string text = GlobalFunction::getSaveString(event->content);
            // Wrapping the name in std::string compares characters; == on two const char pointers
            // would compare addresses.
            if (text.empty() || (operation.name == std::string("memos") && !text.starts_with("【"))) continue;
            EXPECT_TRUE(namesACityRoad(event->content)) << operation.name;
        }
    }
    // A broadcast's remark names its category, another word, or nothing.
    for (const auto& event : eventsOf(fetch<SharedRecordList<EtyEvent>>(G::getTrafficBroadcastEvent))) {
        const std::string remark = GlobalFunction::getSaveString(event->remark);
        EXPECT_TRUE(remark == "畅通路段" || remark == "缓慢路段" || remark == "突发事件" ||
                    remark == "交通广播" || remark.empty())
            << remark;
    }
    // Both operations have the same signature, so the braced list can hold them, and the kind of
    // each event tells which list it came from.
    for (auto operation : {G::getSuddenEvent, G::getPlanEvent}) {
        for (const auto& event : eventsOf(fetch<SharedRecordList<EtyEvent>>(operation))) {
            EXPECT_LT(kilometresFromCentre(event->x, event->y), 15.f);
            if (event->tempEventType == EtyEvent::kPlannedWork) {
                // Planned works carry their text as the id too, as the mixed item showed with two
                // empty texts.
                EXPECT_EQ(event->eventId, event->content);
            }
        }
    }
    for (const auto& time : eventsOf(fetch<SharedRecordList<EtyEvent>>(G::getCrossTime))) {
        EXPECT_NE(GlobalFunction::getSaveString(time->content).find("分钟"), std::string::npos);
        EXPECT_TRUE(time->eventId == Json("畅通") || time->eventId == Json("缓慢") ||
                    time->eventId == Json("拥堵"));
    }
}

// Fetches pages from 1 until remain is no longer above 0 and compares the joined texts with the
// unpaged list. Equality includes order, so a lost, doubled or displaced event fails.
TEST_F(MessageEndpoints, PagesWalkToTheWholeListWhetherRemainComesAsANumberOrAsText) {
    struct Case {
        const char* name;
        std::function<void(std::int64_t, PagedCallbacks<EtyEvent>)> page;
        std::function<void(ListCallbacks<EtyEvent>)> whole;
        Json::Kind remainKind;
    };
    const Case cases[] = {
        {"broadcasts", G::getTrafficBroadcastEventByPage, G::getTrafficBroadcastEvent, Json::Kind::Number},
        {"sudden events", G::getSuddenEventByPage, G::getSuddenEvent, Json::Kind::Number},
        {"planned works", G::getPlanEventByPage, G::getPlanEvent, Json::Kind::String},
        {"announcements", G::getTrafficAnnouncementByPage, G::getTrafficAnnouncement, Json::Kind::String},
    };
    for (const Case& c : cases) {
        std::vector<Json> contents;
        std::int64_t page = 1;
        for (;; ++page) {
            const auto result =
                fetch<PagedResult<EtyEvent>>([&](auto callbacks) { c.page(page, std::move(callbacks)); });
            EXPECT_EQ(result.str.kind(), c.remainKind) << c.name;
            for (const auto& event : result.list) contents.push_back(event->content);
            // The cap at page 10 ends the loop if remain does not run out. Breaking here skips the
            // increment, so page still holds the number of the last page fetched for the check
            // below.
            if (remainOf(result.str) <= 0 || page == 10) break;
        }
        std::vector<Json> whole;
        for (const auto& event : eventsOf(fetch<SharedRecordList<EtyEvent>>(c.whole)))
            whole.push_back(event->content);
        EXPECT_EQ(contents, whole) << c.name;
        EXPECT_GT(page, 1) << c.name << " should span several pages";
    }
}

TEST_F(MessageEndpoints, APageKeepsRemainAsItCameAndHoldsNoneWhenTheAnswerHadNone) {
    struct Case {
        const char* name;
        Answer answer;
        size_t listSize;
        Json str;
    };
    // The remain value keeps its kind: the number 0 and the text 0 stay distinct. Without one, str
    // is absent even though the list has an item, and missing or null data gives an empty list
    // without losing remain.
    const Case cases[] = {
        {"no data, remain 0", Answer::okPaged(Json(), Json(0)), 0, Json(0)},
        {"empty data, remain text", Answer::okPaged(Json::array(), Json("3")), 0, Json("3")},
        {"no remain", Answer::ok(Json::array({kMixedItem})), 1, Json()},
        {"null data", Answer::okPaged(Json::null(), Json("0")), 0, Json("0")},
    };
    for (const Case& c : cases) {
        server().handle("message/fetchEvents", [answer = c.answer](const auto&) { return answer; });
        const auto result =
            fetch<PagedResult<EtyEvent>>([](auto callbacks) { G::getSuddenEventByPage(1, callbacks); });
        EXPECT_EQ(result.list.size(), c.listSize) << c.name;
        EXPECT_EQ(result.str, c.str) << c.name;
    }
}

TEST_F(MessageEndpoints, TravelTimesJoinRoadAndDurationAndCarryTheStateAsId) {
    struct Case {
        Json item;
        Json content;
        Json eventId;
    };
    // Road and duration are joined without a separator. A null duration adds nothing, and a
    // missing road leaves just the duration, where the number 12 becomes text. The state is not
    // converted: null stays null and missing stays absent.
    const Case cases[] = {
        {Json::object({{"roadname", "环城北路(西向东)"}, {"traffictime", "约9分钟"}, {"traffic", "缓慢"}}),
         "环城北路(西向东)约9分钟", "缓慢"},
        {Json::object({{"roadname", "南山路(北向南)"}, {"traffictime", nullptr}, {"traffic", nullptr}}),
         "南山路(北向南)", Json::null()},
        {Json::object({{"traffictime", 12}}), "12", Json()},
    };
    for (const Case& c : cases) {
        server().handle("message/fetchTraffTime", [item = c.item](const auto&) {
            return Answer::okPaged(Json::array({item}), Json(5));
        });
        for (const auto& times : {eventsOf(fetch<SharedRecordList<EtyEvent>>(G::getCrossTime)),
                                  eventsOf(fetch<SharedRecordList<EtyEvent>>(
                                      [](auto callbacks) { G::getCrossTimeByPage(1, callbacks); }))}) {
            ASSERT_EQ(times.size(), 1u);
            EXPECT_EQ(times.front()->content, c.content);
            EXPECT_EQ(times.front()->eventId, c.eventId);
        }
    }
}

TEST_F(MessageEndpoints, SharedReportsShowTheirOwnTextForTheThreeCongestionCodes) {
    struct Case {
        Json subtype;
        Json text;
    };
    // A code has to match as a whole, so 302 after a blank gives an empty text, but the number 303
    // counts like the text. The code 304, null and a missing code also give an empty text, not an
    // absent one.
    const Case cases[] = {{"301", "前方缓慢"}, {"302", "前方拥堵"},     {"303", "前方事故"}, {"304", ""},
                          {" 302", ""},        {Json(303), "前方事故"}, {Json::null(), ""},  {Json(), ""}};
    Json items = Json::array();
    for (const Case& c : cases) {
        Json item =
            Json::object({{"reportid", "9"}, {"created", nullptr}, {"longitude", 118.25}, {"now", "现在"}});
        item.set("eventsubtype", c.subtype);
        items.push(item);
    }
    server().handle("userupload/fetchCongestionReport", [items](const auto& request) {
        // Page 4 gets the answer with a remain and the unpaged call the one without, so reading
        // must work with either.
        return request.field("page") == "4" ? Answer::okPaged(items, Json("0")) : Answer::ok(items);
    });
    for (const auto& reports : {fetch<SharedRecordList<EventReportNearbyEty>>(G::getCarFriendSharedEvents),
                                fetch<SharedRecordList<EventReportNearbyEty>>(
                                    [](auto c) { G::getCarFriendSharedEventsByPage(4, c); })}) {
        // Items with unknown codes are kept, not dropped, which also lets the loop match reports
        // to rows by index.
        ASSERT_EQ(reports->size(), std::size(cases));
        for (size_t index = 0; index < std::size(cases); ++index) {
            const EventReportNearbyEty& report = *(*reports)[index];
            EXPECT_EQ(report.reportContent, cases[index].text) << cases[index].subtype.dump();
            // The items hold no name, and the record then carries a single blank instead of an
            // absent value.
            EXPECT_EQ(report.userName, Json(" "));
            EXPECT_EQ(report.eventID, Json("9"));
            EXPECT_EQ(report.time, Json::null());  // as it came
            EXPECT_EQ(report.position, Json());    // missing stays missing
            EXPECT_EQ(report.imgPath, Json(""));   // null-safe
            EXPECT_EQ(report.currentTime, Json("现在"));
            EXPECT_FLOAT_EQ(report.x, 118.25f);
            EXPECT_FLOAT_EQ(report.y, 0);
        }
    }
    // The paged call comes second in the braced list, so the last request is its own; page is the
    // one field it sends.
    EXPECT_EQ(server().lastRequest()->fields, (Fields{{"page", "4"}}));
}

TEST_F(MessageEndpoints, CategoryCountsAlwaysHoldBothKeys) {
    const Json counts = fetch<Json>(G::getBroadCastEventCount);
    std::map<std::string, std::string> byCategory;
    for (const Json& count : counts.items())
        byCategory[GlobalFunction::getSaveString(count["MESSAGETYPE"])] =
            GlobalFunction::getSaveString(count["NUM"]);
    // Two categories are checked against the size of the list they count. Indexing the map with a
    // category the answer lacks yields an empty text, which equals no number.
    EXPECT_EQ(byCategory["突发事件"],
              std::to_string(eventsOf(fetch<SharedRecordList<EtyEvent>>(G::getSuddenEvent)).size()));
    EXPECT_EQ(
        byCategory["报料"],
        std::to_string(fetch<SharedRecordList<EventReportNearbyEty>>(G::getCarFriendSharedEvents)->size()));

    // A count without NUM and one with a null MESSAGETYPE get empty texts for those, while the
    // number 7 stays a number and the bare text is dropped.
    server().handle("message/fetchEventCount", [](const auto&) {
        return Answer::ok(Json::array({Json::object({{"MESSAGETYPE", "报料"}}),
                                       Json::object({{"MESSAGETYPE", nullptr}, {"NUM", 7}}), Json("x")}));
    });
    EXPECT_EQ(fetch<Json>(G::getBroadCastEventCount),
              Json::array({Json::object({{"MESSAGETYPE", "报料"}, {"NUM", ""}}),
                           Json::object({{"MESSAGETYPE", ""}, {"NUM", 7}})}));
}
