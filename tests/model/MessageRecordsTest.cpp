/*
 * Checks what the factories of the event, news, traffic order and report records put into each
 * field, and what a new record holds. Most of the tests are tables: a row builds a record with one
 * overload and lists the expected fields, with kAbsent where the overload must leave a field
 * unset. Many arguments are plain texts, so two of them in the wrong order would still compile and
 * show up just in these comparisons. The records are simple values shared through pointers, and no
 * fixture or run loop is needed.
 */
#include "model/EtyEvent.h"
#include "model/EtyNews.h"
#include "model/EtyReportNew.h"
#include "model/EtyTraffOrder.h"
#include "model/EventReportNearbyEty.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using platform::Json;

namespace {

// A default-made Json means that the field was not set. This differs from Json::null(), which is a
// value that was given.
const Json kAbsent;

// The type number is what tells a marker row from a real event: true gives -1 and false gives -2.
// An event made without a type gets kSuddenEvent, so a marker has to set its number explicitly.
TEST(EtyEvent, UnmarkedEventsCountAsSuddenAndMarkerRowsCarryNoText) {
    struct Case {
        std::shared_ptr<EtyEvent> event;
        std::int32_t expectedType;
        bool hasNoText;
    };
    const Case cases[] = {{std::make_shared<EtyEvent>(), EtyEvent::kSuddenEvent, true},
                          {EtyEvent::createNew("前方拥堵"), EtyEvent::kSuddenEvent, false},
                          {EtyEvent::createMarkerRow(true), -1, true},
                          {EtyEvent::createMarkerRow(false), -2, true}};
    for (const auto& [event, expectedType, hasNoText] : cases) {
        EXPECT_EQ(event->tempEventType, expectedType);
        EXPECT_EQ(event->x, 0.f);
        EXPECT_EQ(event->y, 0.f);
        EXPECT_FALSE(event->tempImage);
        EXPECT_FALSE(event->attachBringAnObj.has_value());
        // Leaves out the row made with a text, whose content is set on purpose.
        if (!hasNoText) continue;
        // Pointers to members let one check run over all these fields. They must share one type to
        // stand in the same list.
        for (auto field : {&EtyEvent::content, &EtyEvent::eventId, &EtyEvent::eventTime, &EtyEvent::imagePath,
                           &EtyEvent::remark, &EtyEvent::messagetype}) {
            EXPECT_TRUE(((*event).*field).isAbsent()) << expectedType;
        }
    }
}

TEST(EtyEvent, ConstructorsSetOnlyTheFieldsOfTheirArguments) {
    struct Case {
        std::shared_ptr<EtyEvent> event;
        Json content, eventTime, eventId;
    };
    const Case cases[] = {
        {EtyEvent::createNew("人民路施工"), "人民路施工", kAbsent, kAbsent},
        {EtyEvent::createNewWithTime("人民路施工", "2014-05-01 08:00"), "人民路施工", "2014-05-01 08:00",
         kAbsent},
        {EtyEvent::createNewWithID("人民路施工", "77"), "人民路施工", kAbsent, "77"},
        {EtyEvent::createNew(nullptr), Json::null(), kAbsent, kAbsent},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.event->content, c.content) << c.content.dump();
        EXPECT_EQ(c.event->eventTime, c.eventTime) << c.content.dump();
        EXPECT_EQ(c.event->eventId, c.eventId) << c.content.dump();
        EXPECT_TRUE(c.event->imagePath.isAbsent());
        EXPECT_TRUE(c.event->remark.isAbsent());
    }
}

// Both lists hold a pointer to the same event, so a change made through one is seen through the
// other. Code that needs an independent event has to copy the record, not the list.
TEST(EtyEvent, ListsShareOneRecordAndItsAttachedObjects) {
    auto event = EtyEvent::createNewWithID("前方事故", "9");
    EtyEventList mapLayer{event};
    EtyEventList eventList{event};
    auto holder = std::make_shared<std::string>("pop-up");
    // Attached after both lists were filled, to show that they do not hold earlier copies.
    event->attachBringAnObj = holder;

    mapLayer.front()->remark = "拥堵";
    EXPECT_EQ(eventList.front()->remark, Json("拥堵"));
    // any_cast needs exactly the stored type, here a shared pointer to a string; asking for a
    // different type throws. Comparing with holder shows that the same object comes back, not an
    // equal one.
    EXPECT_EQ(std::any_cast<std::shared_ptr<std::string>>(eventList.front()->attachBringAnObj), holder);
}

// The five arguments are all texts, so each has a different value here and a swapped pair would be
// noticed. Content and url have no argument and stay absent.
TEST(EtyNews, ConstructorTakesTitleSummaryIdPictureAndTimeInThatOrder) {
    const auto news = EtyNews::createNew("标题", "摘要", "12", "http://host/a.jpg", "2014-05-01");
    EXPECT_EQ(news->title, Json("标题"));
    EXPECT_EQ(news->subTitle, Json("摘要"));
    EXPECT_EQ(news->newsID, Json("12"));
    EXPECT_EQ(news->imagePath, Json("http://host/a.jpg"));
    EXPECT_EQ(news->time, Json("2014-05-01"));
    EXPECT_TRUE(news->content.isAbsent());
    EXPECT_TRUE(news->url.isAbsent());
}

TEST(EtyNews, MarkerRowsCarryOnlyTheirId) {
    // News markers carry their number as a text in newsID, where events use the integer
    // tempEventType. The meaning of the flag is the same: a further page gives -1, otherwise -2.
    const std::pair<bool, const char*> cases[] = {{true, "-1"}, {false, "-2"}};
    for (const auto& [hasFurtherPage, id] : cases) {
        const auto marker = EtyNews::createMarkerRow(hasFurtherPage);
        EXPECT_EQ(marker->newsID, Json(id));
        for (auto field : {&EtyNews::title, &EtyNews::subTitle, &EtyNews::content, &EtyNews::imagePath,
                           &EtyNews::time, &EtyNews::url}) {
            EXPECT_TRUE(((*marker).*field).isAbsent()) << id;
        }
        EXPECT_FALSE(marker->tempImage);
    }
}

// The number of arguments decides what the first one means: a link id with two, three or five, the
// link name with four, and the order id with one. Adding or dropping an argument at a call can
// therefore move a value to another field without a compile error.
TEST(EtyTraffOrder, EachConstructorPutsItsFirstArgumentWhereItsCallersExpect) {
    struct Case {
        const char* name;
        std::shared_ptr<EtyTraffOrder> order;
        Json linkID, linkName, orderID, time, isWeekend;
    };
    // With four texts, "人民路" goes to linkName and linkID stays absent; with three, "L1" goes to
    // linkID and linkName stays absent.
    const Case cases[] = {
        {"link", EtyTraffOrder::createNew("L1", "人民路"), "L1", "人民路", kAbsent, kAbsent, kAbsent},
        {"full order", EtyTraffOrder::createNew("L1", "人民路", "O5", "08:00", "1"), "L1", "人民路", "O5",
         "08:00", "1"},
        {"order by name", EtyTraffOrder::createNew("人民路", "O5", "08:00", "0"), kAbsent, "人民路", "O5",
         "08:00", "0"},
        {"new order", EtyTraffOrder::createNew("L1", "08:00", "1"), "L1", kAbsent, kAbsent, "08:00", "1"},
        {"order id", EtyTraffOrder::createNew("O5"), kAbsent, kAbsent, "O5", kAbsent, kAbsent},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.order->linkID, c.linkID) << c.name;
        EXPECT_EQ(c.order->linkName, c.linkName) << c.name;
        EXPECT_EQ(c.order->orderID, c.orderID) << c.name;
        EXPECT_EQ(c.order->time, c.time) << c.name;
        EXPECT_EQ(c.order->isWeekend, c.isWeekend) << c.name;
    }
}

// The overloads fall into two kinds. A listed report has an id, a user, a time and a picture path;
// an upload starts with the position and a numeric subtype and carries the picture as text in
// imgBase64.
TEST(EventReportNearbyEty, ConstructorsFillListedAndUploadedReports) {
    struct Case {
        const char* name;
        std::shared_ptr<EventReportNearbyEty> report;
        Json eventID, userName, time, position, reportContent, imgPath, imgBase64, code, phone;
        std::int64_t eventSubType;
        // 120.5 and 30.25 are exact in a float, so the comparisons below need no tolerance. A
        // value such as 0.1 would have to be written with the f suffix on both sides.
        float x, y;
    };
    // The user name " " is kept as it is, not trimmed or turned into an absent value. The device
    // upload differs from the traffic upload by its last two arguments, which fill code and phone.
    const Case cases[] = {
        {"listed",
         EventReportNearbyEty::createReportNearbyEty("r1", " ", "2014-05-01", "人民路", "前方拥堵", 120.5f,
                                                     30.25f, "http://host/r1.jpg"),
         "r1", " ", "2014-05-01", "人民路", "前方拥堵", "http://host/r1.jpg", kAbsent, kAbsent, kAbsent, 0,
         120.5f, 30.25f},
        {"traffic upload", EventReportNearbyEty::createReportNearbyEty("人民路", 302, 120.5f, 30.25f, "QUJD"),
         kAbsent, kAbsent, kAbsent, "人民路", kAbsent, kAbsent, "QUJD", kAbsent, kAbsent, 302, 120.5f,
         30.25f},
        {"device upload",
         EventReportNearbyEty::createReportNearbyEty("人民路", 311, 120.5f, 30.25f, "QUJD", "D-9",
                                                     "13800000000"),
         kAbsent, kAbsent, kAbsent, "人民路", kAbsent, kAbsent, "QUJD", "D-9", "13800000000", 311, 120.5f,
         30.25f},
    };
    for (const auto& c : cases) {
        const auto& r = *c.report;
        EXPECT_EQ(r.eventID, c.eventID) << c.name;
        EXPECT_EQ(r.userName, c.userName) << c.name;
        EXPECT_EQ(r.time, c.time) << c.name;
        EXPECT_EQ(r.position, c.position) << c.name;
        EXPECT_EQ(r.reportContent, c.reportContent) << c.name;
        EXPECT_EQ(r.imgPath, c.imgPath) << c.name;
        EXPECT_EQ(r.imgBase64, c.imgBase64) << c.name;
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_EQ(r.phone, c.phone) << c.name;
        EXPECT_EQ(r.eventSubType, c.eventSubType) << c.name;
        EXPECT_EQ(r.x, c.x) << c.name;
        EXPECT_EQ(r.y, c.y) << c.name;
        EXPECT_TRUE(r.currentTime.isAbsent()) << c.name;
        // The number passed to an upload, 302 or 311, goes to eventSubType; eventType stays 0 for
        // each overload.
        EXPECT_EQ(r.eventType, 0) << c.name;
    }
}

// The numbers need initial values in the class, since plain members without them would be
// indeterminate in a local object.
TEST(ReportRecords, NewReportsHaveZeroNumbersAndNoTexts) {
    const EventReportNearbyEty shared;
    EXPECT_EQ(
        std::vector<double>({shared.x, shared.y, double(shared.eventType), double(shared.eventSubType)}),
        std::vector<double>(4, 0.0));
    for (auto field :
         {&EventReportNearbyEty::currentTime, &EventReportNearbyEty::eventID, &EventReportNearbyEty::userName,
          &EventReportNearbyEty::reportContent, &EventReportNearbyEty::position, &EventReportNearbyEty::time,
          &EventReportNearbyEty::code, &EventReportNearbyEty::phone, &EventReportNearbyEty::imgBase64,
          &EventReportNearbyEty::imgPath}) {
        EXPECT_TRUE((shared.*field).isAbsent());
    }

    // The texts of this class are tested as a truth value, where the Json fields above are asked
    // with isAbsent(). A new text field has to be added to the list by hand to be covered.
    const EtyReportNew assembled;
    EXPECT_EQ(std::vector<double>(
                  {assembled.x, assembled.y, double(assembled.eventType), double(assembled.eventSubType)}),
              std::vector<double>(4, 0.0));
    for (auto field : {&EtyReportNew::currentTime,   &EtyReportNew::eventID,      &EtyReportNew::userName,
                       &EtyReportNew::reportContent, &EtyReportNew::position,     &EtyReportNew::time,
                       &EtyReportNew::code,          &EtyReportNew::phone,        &EtyReportNew::imgPath,
                       &EtyReportNew::img1Base64,    &EtyReportNew::img1Path,     &EtyReportNew::img1Desc,
                       &EtyReportNew::img2Base64,    &EtyReportNew::img2Path,     &EtyReportNew::img2Desc,
                       &EtyReportNew::img3Base64,    &EtyReportNew::img3Path,     &EtyReportNew::img3Desc,
                       &EtyReportNew::reportType,    &EtyReportNew::imgStringData}) {
        EXPECT_FALSE(assembled.*field);
    }
}

}  // namespace
