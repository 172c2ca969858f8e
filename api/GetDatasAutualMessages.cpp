// Traffic messages and the drivers' shared congestion reports, whole or a page at a time.
#include "api/ApiRequest.h"
#include "api/GetDatasAutual.h"
#include "api/ResultBuilders.h"
#include "model/EtyEvent.h"
#include "model/EventReportNearbyEty.h"

namespace {

// The message records are not read yet: their lists stay empty.
template <class T>
SharedRecordList<T> messageFamilyList(const ResponseEnvelope&) {
    return std::make_shared<RecordList<T>>();
}

platform::Json categoryCounts(const ResponseEnvelope&) {
    return platform::Json::array();
}

const auto eventPage = pageOfData<EtyEvent>(messageFamilyList<EtyEvent>);

// The server decides how many items a page holds; only the page number goes.
ApiPost pageRequest(const char* path, std::int64_t page) {
    return {path, RequestParameters().addInteger("page", page)};
}

}  // namespace

void GetDatasAutual::getBroadCastEventCount(JsonCallbacks callbacks) {
    ApiRequest::post({"index.php?/message/fetchEventCount"}, categoryCounts, std::move(callbacks));
}

void GetDatasAutual::getBroadCastEvent(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/message/fetchMemos"}, messageFamilyList<EtyEvent>, std::move(callbacks));
}

void GetDatasAutual::getTrafficBroadcastEvent(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/message/fetchRealTraff"}, messageFamilyList<EtyEvent>,
                     std::move(callbacks));
}

void GetDatasAutual::getTrafficBroadcastEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) {
    ApiRequest::post(pageRequest("index.php?/message/fetchRealTraff", page), eventPage, std::move(callbacks));
}

void GetDatasAutual::getSuddenEvent(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/message/fetchEvents"}, messageFamilyList<EtyEvent>, std::move(callbacks));
}

void GetDatasAutual::getSuddenEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) {
    ApiRequest::post(pageRequest("index.php?/message/fetchEvents", page), eventPage, std::move(callbacks));
}

void GetDatasAutual::getPlanEvent(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/message/fetchTraffPlan"}, messageFamilyList<EtyEvent>,
                     std::move(callbacks));
}

void GetDatasAutual::getPlanEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) {
    ApiRequest::post(pageRequest("index.php?/message/fetchTraffPlan", page), eventPage, std::move(callbacks));
}

void GetDatasAutual::getTrafficAnnouncement(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/message/fetchNotices"}, messageFamilyList<EtyEvent>, std::move(callbacks));
}

void GetDatasAutual::getTrafficAnnouncementByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) {
    ApiRequest::post(pageRequest("index.php?/message/fetchNotices", page), eventPage, std::move(callbacks));
}

void GetDatasAutual::getCrossTime(ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post({"index.php?/message/fetchTraffTime"}, messageFamilyList<EtyEvent>,
                     std::move(callbacks));
}

// Paged on the wire, but the travel times complete with a plain list, as the whole list does.
void GetDatasAutual::getCrossTimeByPage(std::int64_t page, ListCallbacks<EtyEvent> callbacks) {
    ApiRequest::post(pageRequest("index.php?/message/fetchTraffTime", page), messageFamilyList<EtyEvent>,
                     std::move(callbacks));
}

void GetDatasAutual::getCarFriendSharedEvents(ListCallbacks<EventReportNearbyEty> callbacks) {
    ApiRequest::post({"index.php?/userupload/fetchCongestionReport"}, messageFamilyList<EventReportNearbyEty>,
                     std::move(callbacks));
}

void GetDatasAutual::getCarFriendSharedEventsByPage(std::int64_t page,
                                                    ListCallbacks<EventReportNearbyEty> callbacks) {
    ApiRequest::post(pageRequest("index.php?/userupload/fetchCongestionReport", page),
                     messageFamilyList<EventReportNearbyEty>, std::move(callbacks));
}
