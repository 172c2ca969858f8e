// Traffic messages and the drivers' shared congestion reports, whole or a page at a time.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/RecordReaders.h"
#include "api/ResultBuilders.h"
#include "model/EtyEvent.h"
#include "model/EventReportNearbyEty.h"
#include "model/GlobalFunction.h"

#include <vector>

namespace {

using platform::Json;

// Event fields keep the value's JSON kind: null-safe gives the empty text for a missing key or a
// null, raw keeps exactly what came, null included.
Json read(const Json& value, ValueReading reading) {
    return reading == ValueReading::NullSafe ? GlobalFunction::getSaveValue(value) : value;
}

struct FieldReading {
    const char* key;
    Json EtyEvent::*field;
    ValueReading reading;
};

// How one list turns its items into events. Each list reads its own keys: the whole lists that feed
// the map and the diagrams carry positions and the kind marker, the pages that the list screens show
// carry picture, remark and time instead.
struct EventReading {
    std::vector<FieldReading> fields;
    bool readsPosition = false;  // "longitude" and "latitude" into x and y
    std::int32_t kind = EtyEvent::kSuddenEvent;
};

constexpr auto NullSafe = ValueReading::NullSafe;
constexpr auto AsItCame = ValueReading::Raw;

const EventReading kMemos{
    {{"messagebody", &EtyEvent::content, NullSafe}, {"remark", &EtyEvent::remark, AsItCame}}};
const EventReading kBroadcasts{{{"messagebody", &EtyEvent::content, AsItCame},
                                {"occtime", &EtyEvent::eventTime, AsItCame},
                                {"remark", &EtyEvent::remark, AsItCame}}};
const EventReading kBroadcastPage{{{"messagebody", &EtyEvent::content, AsItCame},
                                   {"occtime", &EtyEvent::eventTime, AsItCame},
                                   {"remark", &EtyEvent::remark, AsItCame},
                                   {"imagepath", &EtyEvent::imagePath, AsItCame}}};
const EventReading kSuddenEvents{{{"messagepid", &EtyEvent::eventId, NullSafe},
                                  {"messagebody", &EtyEvent::content, NullSafe},
                                  {"occtime", &EtyEvent::eventTime, AsItCame}},
                                 true,
                                 EtyEvent::kSuddenEvent};
const EventReading kSuddenEventPage{{{"messagebody", &EtyEvent::content, AsItCame},
                                     {"imagepath", &EtyEvent::imagePath, AsItCame},
                                     {"occtime", &EtyEvent::eventTime, AsItCame},
                                     {"remark", &EtyEvent::remark, AsItCame}}};
// A planned work has no id of its own on the wire; its text stands in for one.
const EventReading kPlannedWorks{{{"messagebody", &EtyEvent::content, NullSafe},
                                  {"messagebody", &EtyEvent::eventId, NullSafe},
                                  {"occtime", &EtyEvent::eventTime, NullSafe}},
                                 true,
                                 EtyEvent::kPlannedWork};
const EventReading kPlannedWorkPage{{{"messagebody", &EtyEvent::content, AsItCame},
                                     {"occtime", &EtyEvent::eventTime, AsItCame},
                                     {"remark", &EtyEvent::remark, AsItCame},
                                     {"imagepath", &EtyEvent::imagePath, AsItCame}}};
const EventReading kAnnouncements{
    {{"messagebody", &EtyEvent::content, AsItCame}, {"occtime", &EtyEvent::eventTime, AsItCame}}};
const EventReading kAnnouncementPage{{{"messagebody", &EtyEvent::content, AsItCame},
                                      {"occtime", &EtyEvent::eventTime, AsItCame},
                                      {"imagepath", &EtyEvent::imagePath, AsItCame}}};

std::shared_ptr<EtyEvent> eventFrom(const Json& item, const EventReading& reading) {
    auto event = std::make_shared<EtyEvent>();
    for (const FieldReading& field : reading.fields)
        (*event).*field.field = read(item[field.key], field.reading);
    if (reading.readsPosition) {
        event->x = GlobalFunction::getSaveFloat(item["longitude"]);
        event->y = GlobalFunction::getSaveFloat(item["latitude"]);
    }
    event->tempEventType = reading.kind;
    return event;
}

auto eventsBy(const EventReading& reading) {
    return listOfData<EtyEvent>([&reading](const Json& item) { return eventFrom(item, reading); });
}

auto eventPageBy(const EventReading& reading) {
    return pageOfData<EtyEvent>(eventsBy(reading));
}

// The road and its travel time make one line ("人民路(北向南)约8分钟"); the road state rides in the id.
// A missing or null half adds nothing to the line.
std::shared_ptr<EtyEvent> travelTimeFrom(const Json& item) {
    const Json line(GlobalFunction::getSaveString(item["roadname"]) +
                    GlobalFunction::getSaveString(item["traffictime"]));
    return EtyEvent::createNewWithID(line, item["traffic"]);
}

// The shared-report list shows its own words for the three congestion codes; any other code none.
Json congestionTextOf(const Json& subtype) {
    static constexpr std::pair<const char*, const char*> kTexts[] = {
        {"301", "前方缓慢"}, {"302", "前方拥堵"}, {"303", "前方事故"}};
    const std::string code = subtype.isPresent() ? GlobalFunction::getSaveString(subtype) : std::string();
    for (const auto& [known, text] : kTexts) {
        if (code == known) return Json(text);
    }
    return Json("");
}

// Drivers stay anonymous in the list: every reporter shows as one space.
std::shared_ptr<EventReportNearbyEty> sharedReportFrom(const Json& item) {
    auto report = EventReportNearbyEty::createReportNearbyEty(
        item["reportid"], Json(" "), item["created"], item["occplace"],
        congestionTextOf(item["eventsubtype"]), GlobalFunction::getSaveFloat(item["longitude"]),
        GlobalFunction::getSaveFloat(item["latitude"]), GlobalFunction::getSaveValue(item["imagepath"]));
    report->currentTime = item["now"];
    return report;
}

const auto travelTimes = listOfData<EtyEvent>(travelTimeFrom);
const auto sharedReports = listOfData<EventReportNearbyEty>(sharedReportFrom);

// One dictionary per category, both keys always there.
Json categoryCounts(const ResponseEnvelope& envelope) {
    Json counts = Json::array();
    for (const Json& item : envelope.data().items()) {
        if (!item.isObject()) continue;
        counts.push(Json::object({{"MESSAGETYPE", GlobalFunction::getSaveValue(item["MESSAGETYPE"])},
                                  {"NUM", GlobalFunction::getSaveValue(item["NUM"])}}));
    }
    return counts;
}

// The server decides how many items a page holds; only the page number goes.
ApiPost pageRequest(const char* path, std::int64_t page) {
    return {path, RequestParameters().addInteger("page", page)};
}

}  // namespace

void GetDatasAutual::getBroadCastEventCount(JsonCallbacks callbacks) {
    ApiRequest::post({"index.php?/message/fetchEventCount"}, categoryCounts, std::move(callbacks));
}

void GetDatasAutual::getBroadCastEvent(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/message/fetchMemos"}, eventsBy(kMemos), std::move(callbacks));
}

void GetDatasAutual::getTrafficBroadcastEvent(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/message/fetchRealTraff"}, eventsBy(kBroadcasts), std::move(callbacks));
}

void GetDatasAutual::getTrafficBroadcastEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) {
    ApiRequest::post(pageRequest("index.php?/message/fetchRealTraff", page), eventPageBy(kBroadcastPage),
                     std::move(callbacks));
}

void GetDatasAutual::getSuddenEvent(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/message/fetchEvents"}, eventsBy(kSuddenEvents), std::move(callbacks));
}

void GetDatasAutual::getSuddenEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) {
    ApiRequest::post(pageRequest("index.php?/message/fetchEvents", page), eventPageBy(kSuddenEventPage),
                     std::move(callbacks));
}

void GetDatasAutual::getPlanEvent(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/message/fetchTraffPlan"}, eventsBy(kPlannedWorks), std::move(callbacks));
}

void GetDatasAutual::getPlanEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) {
    ApiRequest::post(pageRequest("index.php?/message/fetchTraffPlan", page), eventPageBy(kPlannedWorkPage),
                     std::move(callbacks));
}

void GetDatasAutual::getTrafficAnnouncement(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/message/fetchNotices"}, eventsBy(kAnnouncements), std::move(callbacks));
}

void GetDatasAutual::getTrafficAnnouncementByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) {
    ApiRequest::post(pageRequest("index.php?/message/fetchNotices", page), eventPageBy(kAnnouncementPage),
                     std::move(callbacks));
}

void GetDatasAutual::getCrossTime(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/message/fetchTraffTime"}, travelTimes, std::move(callbacks));
}

// Paged on the wire, but the travel times complete with a plain list, as the whole list does.
void GetDatasAutual::getCrossTimeByPage(std::int64_t page, ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post(pageRequest("index.php?/message/fetchTraffTime", page), travelTimes,
                     std::move(callbacks));
}

void GetDatasAutual::getCarFriendSharedEvents(ListCallbacks<EventReportNearbyEty> callbacks) {
    ApiRequest::post({"index.php?/userupload/fetchCongestionReport"}, sharedReports, std::move(callbacks));
}

void GetDatasAutual::getCarFriendSharedEventsByPage(std::int64_t page,
                                                    ListCallbacks<EventReportNearbyEty> callbacks) {
    ApiRequest::post(pageRequest("index.php?/userupload/fetchCongestionReport", page), sharedReports,
                     std::move(callbacks));
}
