/*
 * Answers requests for traffic messages, travel times, drivers' reports, the ticker and the
 * category counts from the data that cityMessages() returns. Registering a message list does two
 * things: it ties the list's path to a handler that turns the stored items into JSON rows, and it
 * registers a drawn picture for each item with a picture path. At request time the rows pass
 * through one shared step that sends them whole or as a page. The four lists that differ only in
 * path, type code, category, source, accent and form of "remain" are described by a table, so one
 * function registers them all.
 */
#include "tools/sample-server/MessageHandlers.h"

#include "platform/core/NumberFormat.h"
#include "tools/sample-server/CityClock.h"
#include "tools/sample-server/CityMessages.h"
#include "tools/sample-server/DrawnPicture.h"
#include "tools/sample-server/MessagePictures.h"
#include "tools/sample-server/PagedAnswer.h"
#include "tools/sample-server/PictureCanvas.h"
#include "tools/sample-server/SampleServer.h"

#include <functional>

namespace sampleserver {

namespace {

using platform::Json;
using Colour = PictureCanvas::Colour;

// The four message lists share one row shape on the wire; each sends its "remain" its own way.
struct MessageList {
    const char* path;
    const char* messageType;
    const char* category;  // the name its count goes by
    // Points at a member rather than at a vector, so the constant table can name its list without
    // touching the data; it is applied to cityMessages() only where the list is read.
    const std::vector<CityMessage> CityMessages::*messages;
    RemainAs remainAs;
    Colour accent;  // of its pictures
};

// The handlers keep references to these entries, so the table must outlive them, which its static
// storage ensures. The order here is also the order of the rows in counts().
const MessageList kMessageLists[] = {
    {"message/fetchRealTraff",
     "1",
     "交通广播",
     &CityMessages::broadcasts,
     RemainAs::Number,
     {0.16, 0.42, 0.78}},
    {"message/fetchEvents",
     "2",
     "突发事件",
     &CityMessages::suddenEvents,
     RemainAs::Number,
     {0.82, 0.18, 0.16}},
    {"message/fetchTraffPlan",
     "3",
     "施工占道",
     &CityMessages::plannedWorks,
     RemainAs::Text,
     {0.93, 0.55, 0.1}},
    {"message/fetchNotices", "4", "交通公告", &CityMessages::notices, RemainAs::Text, {0.15, 0.55, 0.3}},
};

constexpr const char* kReportCategory = "报料";
constexpr Colour kReportAccent{0.5, 0.25, 0.65};

// "" stays "" and a missing picture goes as null, as the server's table holds them.
Json pictureAddress(const Request& request, const std::optional<std::string>& path) {
    // An absent path and an empty one stay distinct for the client; only a non-empty path is
    // turned into an address.
    if (!path) return Json::null();
    return path->empty() ? Json("") : Json(addressOn(request, *path));
}

// The same id goes out as both messageid and messagepid. The type code is passed in because it
// belongs to the list, not to the message.
Json messageRow(const Request& request, const CityMessage& message, const char* messageType) {
    return Json::object({{"messageid", message.id},
                         {"messagepid", message.id},
                         {"messagetype", messageType},
                         {"messagebody", textOrNull(message.body)},
                         {"occtime", message.time},
                         {"remark", textOrNull(message.remark)},
                         {"imagepath", pictureAddress(request, message.picture)},
                         {"longitude", platform::formatFixed6(message.place.longitude)},
                         {"latitude", platform::formatFixed6(message.place.latitude)}});
}

Json travelTimeRow(const TravelTime& time) {
    return Json::object(
        {{"roadname", time.roadName}, {"traffictime", time.duration}, {"traffic", time.state}});
}

Json sharedReportRow(const Request& request, const SharedReport& report) {
    return Json::object({{"reportid", report.id},
                         {"eventsubtype", report.subtype},
                         {"created", report.created},
                         {"occplace", report.place},
                         {"longitude", platform::formatFixed6(report.point.longitude)},
                         {"latitude", platform::formatFixed6(report.point.latitude)},
                         {"imagepath", pictureAddress(request, report.picture)},
                         {"now", kCityNow}});
}

template <class Item, class Row>
Json rowsOf(const std::vector<Item>& items, Row row) {
    // Starts from an explicit array, so an empty list still answers as an array without rows.
    Json rows = Json::array();
    for (const Item& item : items) rows.push(row(item));
    return rows;
}

// The same path serves the whole list (no parameters) and its pages.
Answer wholeOrPage(const Request& request, Json rows, RemainAs remainAs) {
    // Only the presence of "page" is tested here. Its text goes on unparsed, so pageAnswer decides
    // what a valid page is, and remainAs matters for pages alone.
    if (const auto page = request.field("page")) return pageAnswer(rows, *page, remainAs);
    return Answer::ok(std::move(rows));
}

// The ticker runs the newest sudden events and the newest tagged broadcasts behind their tags, then a
// line without a tag and one too short to hold one.
Answer memos() {
    const CityMessages& messages = cityMessages();
    Json rows = Json::array();
    const auto add = [&](const std::string& text, const char* remark) {
        rows.push(Json::object({{"messagebody", text}, {"remark", remark}}));
    };
    // Reads the first three entries by index, so the data must hold at least three sudden events.
    // An event without a body still gives a row, holding the bare tag.
    for (size_t index = 0; index < 3; ++index)
        add("【突发事件】" + messages.suddenEvents[index].body.value_or(""), "突发事件");
    int tagged = 0;
    for (const CityMessage& broadcast : messages.broadcasts) {
        if (tagged == 2) break;
        // Broadcasts without a body or without the opening bracket don't count towards the two, so
        // the loop may look far down the list, or end with fewer than two.
        if (!broadcast.body || !broadcast.body->starts_with("【")) continue;
        add(*broadcast.body, "交通广播");
        ++tagged;
    }
    add("全市主要道路通行正常，请注意行车安全。", "交通广播");
    add("路况良好", "交通广播");
    return Answer::ok(std::move(rows));
}

Answer counts() {
    Json rows = Json::array();
    // The number is sent as text: a list of 12 goes out as "12".
    const auto count = [&](const char* category, size_t number) {
        rows.push(Json::object({{"MESSAGETYPE", category}, {"NUM", std::to_string(number)}}));
    };
    for (const MessageList& list : kMessageLists)
        count(list.category, (cityMessages().*list.messages).size());
    // The reports have no entry in the table, so their row is added separately and comes last.
    count(kReportCategory, cityMessages().sharedReports.size());
    return Answer::ok(std::move(rows));
}

void servePicture(SampleServer& server, const std::optional<std::string>& path, const std::string& category,
                  const std::string& roadName, const std::string& time, Colour accent) {
    if (!path || path->empty()) return;
    // Captures copies, so the drawing doesn't depend on the caller's references still being valid
    // when it runs.
    serveDrawnPicture(server, *path, [=] { return drawMessagePicture(category, roadName, time, accent); });
}

void registerMessageList(SampleServer& server, const MessageList& list) {
    server.handle(list.path, [&list](const Request& request) {
        // May capture by reference, since rowsOf is done with it before the handler returns.
        const auto row = [&](const CityMessage& message) {
            return messageRow(request, message, list.messageType);
        };
        return wholeOrPage(request, rowsOf(cityMessages().*list.messages, row), list.remainAs);
    });
    // Walks the same list as the handler above, so each non-empty picture path sent in a row is
    // also registered for drawing.
    for (const CityMessage& message : cityMessages().*list.messages)
        servePicture(server, message.picture, list.category, message.roadName, message.time, list.accent);
}

}  // namespace

void registerMessageHandlers(SampleServer& server) {
    for (const MessageList& list : kMessageLists) registerMessageList(server, list);
    server.handle("message/fetchTraffTime", [](const Request& request) {
        return wholeOrPage(request, rowsOf(cityMessages().travelTimes, travelTimeRow), RemainAs::Number);
    });
    server.handle("userupload/fetchCongestionReport", [](const Request& request) {
        const auto row = [&](const SharedReport& report) { return sharedReportRow(request, report); };
        return wholeOrPage(request, rowsOf(cityMessages().sharedReports, row), RemainAs::Number);
    });
    for (const SharedReport& report : cityMessages().sharedReports)
        servePicture(server, report.picture, kReportCategory, report.roadName, report.created, kReportAccent);
    server.handle("message/fetchMemos", [](const Request&) { return memos(); });
    server.handle("message/fetchEventCount", [](const Request&) { return counts(); });
}

}  // namespace sampleserver
