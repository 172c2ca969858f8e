#include "api/GlobalDatas.h"

#include "api/GetDatasAutual.h"
#include "model/GlobalObjEty.h"

#include <utility>

// The facade's forwarding operations: each hands its arguments, callbacks included, unchanged to
// the backend the registry chooses. The two version operations that only the HTTP backend offers go
// to it directly. The facade's own requests live in GlobalDatas<Family>.cpp.

namespace {

GetDatasBase& backend() {
    return GlobalObjEty::sharedDataGetMethos();
}

}  // namespace

// Cameras, roads and regions

void GlobalDatas::getAllRoad(ListCallbacks<EtyRoad> callbacks) {
    backend().getAllRoad(std::move(callbacks));
}

void GlobalDatas::getCCTVByRoad(const std::shared_ptr<EtyRoad>& road, ListCallbacks<EtyCCTV> callbacks) {
    backend().getCCTVByRoad(road, std::move(callbacks));
}

void GlobalDatas::getAllRegion(ListCallbacks<EtyRegion> callbacks) {
    backend().getAllRegion(std::move(callbacks));
}

void GlobalDatas::getCCTVByRegion(const std::shared_ptr<EtyRegion>& region,
                                  ListCallbacks<EtyCCTV> callbacks) {
    backend().getCCTVByRegion(region, std::move(callbacks));
}

void GlobalDatas::getCCTVByCCTV(const std::shared_ptr<EtyCCTV>& cctv, JsonCallbacks callbacks) {
    backend().getCCTVByCCTV(cctv, std::move(callbacks));
}

void GlobalDatas::fetchAllCamera(ListCallbacks<EtyCCTV> callbacks) {
    backend().fetchAllCamera(std::move(callbacks));
}

void GlobalDatas::fetchAllEPolice(ListCallbacks<EtyTrafficEyes> callbacks) {
    backend().fetchAllEPolice(std::move(callbacks));
}

void GlobalDatas::fetchAllRamp(ListCallbacks<EtyRamp> callbacks) {
    backend().fetchAllRamp(std::move(callbacks));
}

// Near-by cameras, roads, events and enforcement cameras

void GlobalDatas::getNearCCTVWithPageSize(int pageSize, int pageIndex, int around,
                                          ListCallbacks<EtyCCTV> callbacks) {
    backend().getNearCCTVWithPageSize(pageSize, pageIndex, around, std::move(callbacks));
}

void GlobalDatas::getNearCCTV2(ListCallbacks<EtyCCTV> callbacks) {
    backend().getNearCCTV2(std::move(callbacks));
}

void GlobalDatas::getNearCCTV2New(ListCallbacks<EtyCCTV> callbacks) {
    backend().getNearCCTV2New(std::move(callbacks));
}

void GlobalDatas::getNearRoad(ListCallbacks<EtyRoad> callbacks) {
    backend().getNearRoad(std::move(callbacks));
}

void GlobalDatas::getNearEvent(ListCallbacks<EtyEvent> callbacks) {
    backend().getNearEvent(std::move(callbacks));
}

void GlobalDatas::getNearDigitalPolice(ListCallbacks<EtyTrafficEyes> callbacks) {
    backend().getNearDigitalPolice(std::move(callbacks));
}

// The device's camera routes

void GlobalDatas::getAllMyRoute(ListCallbacks<EtyMyRoute> callbacks) {
    backend().getAllMyRoute(std::move(callbacks));
}

void GlobalDatas::getRouteCCTVWithRouteName(const std::shared_ptr<EtyMyRoute>& route,
                                            ListCallbacks<EtyCCTV> callbacks) {
    backend().getRouteCCTVWithRouteName(route, std::move(callbacks));
}

void GlobalDatas::getDemoRouteCCTVWithRouteName(const std::shared_ptr<EtyMyRoute>& route,
                                                RequestCallbacks<DemoRouteResult> callbacks) {
    backend().getDemoRouteCCTVWithRouteName(route, std::move(callbacks));
}

void GlobalDatas::addRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, JsonCallbacks callbacks) {
    backend().addRouteWithRouteEty(route, std::move(callbacks));
}

void GlobalDatas::deleteRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, AckCallbacks callbacks) {
    backend().deleteRouteWithRouteEty(route, std::move(callbacks));
}

void GlobalDatas::editRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, AckCallbacks callbacks) {
    backend().editRouteWithRouteEty(route, std::move(callbacks));
}

// Versions of the offline data sets

void GlobalDatas::getTrafficEyeFileVerson(RecordCallbacks<EtyVerson> callbacks) {
    backend().getTrafficEyeFileVerson(std::move(callbacks));
}

void GlobalDatas::getCCTVFileVerson(RecordCallbacks<EtyVerson> callbacks) {
    backend().getCCTVFileVerson(std::move(callbacks));
}

void GlobalDatas::getRampsFileVerson(RecordCallbacks<EtyVerson> callbacks) {
    backend().getRampsFileVerson(std::move(callbacks));
}

void GlobalDatas::getSimPicsFileVerson(RecordCallbacks<EtyVerson> callbacks) {
    backend().getSimPicsFileVerson(std::move(callbacks));
}

void GlobalDatas::getSimPicDatasFileVerson(RecordCallbacks<EtyVerson> callbacks) {
    backend().getSimPicDatasFileVerson(std::move(callbacks));
}

void GlobalDatas::getBanklistDataVersion(RecordCallbacks<EtyVerson> callbacks) {
    GlobalObjEty::sharedDatasActual().getBanklistDataVersion(std::move(callbacks));
}

void GlobalDatas::getPicRoadRelationVerson(RecordCallbacks<EtyVerson> callbacks) {
    GlobalObjEty::sharedDatasActual().getPicRoadRelationVerson(std::move(callbacks));
}

// Diagram base data and live link states

void GlobalDatas::getSimPicMaps(ListCallbacks<EtyLocalRenderSimPic> callbacks) {
    backend().getSimPicMaps(std::move(callbacks));
}

void GlobalDatas::getSimPicDatas(ListCallbacks<EtyLocalRenderLink> callbacks) {
    backend().getSimPicDatas(std::move(callbacks));
}

void GlobalDatas::getPicRoadRelation(ListCallbacks<EtySimPicRoadRelation> callbacks) {
    backend().getPicRoadRelation(std::move(callbacks));
}

void GlobalDatas::getCurrentTrafficStatisWithPic(const std::shared_ptr<EtyLocalRenderSimPic>& pic,
                                                 ListCallbacks<EtyLocalRenderLink> callbacks) {
    backend().getCurrentTrafficStatisWithPic(pic, std::move(callbacks));
}

void GlobalDatas::getCurrentTrafficStatis(ListCallbacks<EtyLocalRenderLink> callbacks) {
    backend().getCurrentTrafficStatis(std::move(callbacks));
}

// Diagram gallery

void GlobalDatas::getAllSimpleImage(ListCallbacks<EtySimplyPic> callbacks) {
    backend().getAllSimpleImage(std::move(callbacks));
}

void GlobalDatas::getSimpleImageBySimpleImage(const std::shared_ptr<EtySimplyPic>& pic,
                                              JsonCallbacks callbacks) {
    backend().getSimpleImageBySimpleImage(pic, std::move(callbacks));
}

// Voice search and videos

void GlobalDatas::fetchCameraByVioceKeyword(const std::optional<std::string>& keyword,
                                            ListCallbacks<EtyCCTV> callbacks) {
    backend().fetchCameraByVioceKeyword(keyword, std::move(callbacks));
}

void GlobalDatas::getAskMeReconDataWithText(const std::optional<std::string>& text,
                                            RequestCallbacks<AskMeReconData> callbacks) {
    backend().getAskMeReconDataWithText(text, std::move(callbacks));
}

void GlobalDatas::getVideo(ListCallbacks<EtyVideo> callbacks) {
    backend().getVideo(std::move(callbacks));
}

// Events and message lists

void GlobalDatas::getBroadCastEventCount(JsonCallbacks callbacks) {
    backend().getBroadCastEventCount(std::move(callbacks));
}

void GlobalDatas::getBroadCastEvent(ListCallbacks<EtyEvent> callbacks) {
    backend().getBroadCastEvent(std::move(callbacks));
}

void GlobalDatas::getTrafficBroadcastEvent(ListCallbacks<EtyEvent> callbacks) {
    backend().getTrafficBroadcastEvent(std::move(callbacks));
}

void GlobalDatas::getTrafficBroadcastEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) {
    backend().getTrafficBroadcastEventByPage(page, std::move(callbacks));
}

void GlobalDatas::getSuddenEvent(ListCallbacks<EtyEvent> callbacks) {
    backend().getSuddenEvent(std::move(callbacks));
}

void GlobalDatas::getSuddenEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) {
    backend().getSuddenEventByPage(page, std::move(callbacks));
}

void GlobalDatas::getPlanEvent(ListCallbacks<EtyEvent> callbacks) {
    backend().getPlanEvent(std::move(callbacks));
}

void GlobalDatas::getPlanEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) {
    backend().getPlanEventByPage(page, std::move(callbacks));
}

void GlobalDatas::getTrafficAnnouncement(ListCallbacks<EtyEvent> callbacks) {
    backend().getTrafficAnnouncement(std::move(callbacks));
}

void GlobalDatas::getTrafficAnnouncementByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) {
    backend().getTrafficAnnouncementByPage(page, std::move(callbacks));
}

void GlobalDatas::getCrossTime(ListCallbacks<EtyEvent> callbacks) {
    backend().getCrossTime(std::move(callbacks));
}

void GlobalDatas::getCrossTimeByPage(std::int64_t page, ListCallbacks<EtyEvent> callbacks) {
    backend().getCrossTimeByPage(page, std::move(callbacks));
}

void GlobalDatas::getCarFriendSharedEvents(ListCallbacks<EventReportNearbyEty> callbacks) {
    backend().getCarFriendSharedEvents(std::move(callbacks));
}

void GlobalDatas::getCarFriendSharedEventsByPage(std::int64_t page,
                                                 ListCallbacks<EventReportNearbyEty> callbacks) {
    backend().getCarFriendSharedEventsByPage(page, std::move(callbacks));
}

// News

void GlobalDatas::getNewsByPage(std::int64_t page, PagedCallbacks<EtyNews> callbacks) {
    backend().getNewsByPage(page, std::move(callbacks));
}

void GlobalDatas::getNewsContentByNews(const std::shared_ptr<EtyNews>& news, JsonCallbacks callbacks) {
    backend().getNewsContentByNews(news, std::move(callbacks));
}

// Home page and launch screen

void GlobalDatas::getHomePageImg(JsonCallbacks callbacks) {
    backend().getHomePageImg(std::move(callbacks));
}

// Reports and suggestions

void GlobalDatas::getDeviceErrorListByPage(std::int64_t page, std::int64_t type, bool isMine,
                                           JsonCallbacks callbacks) {
    backend().getDeviceErrorListByPage(page, type, isMine, std::move(callbacks));
}

void GlobalDatas::checkDeviceErrorExistWithEventEty(const std::shared_ptr<EtyReportNew>& report,
                                                    AckCallbacks callbacks) {
    backend().checkDeviceErrorExistWithEventEty(report, std::move(callbacks));
}

void GlobalDatas::uploadDeviceErrorNewWithEventEty(const std::shared_ptr<EtyReportNew>& report,
                                                   AckCallbacks callbacks) {
    backend().uploadDeviceErrorNewWithEventEty(report, std::move(callbacks));
}

void GlobalDatas::uploadCongestionWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                               const std::shared_ptr<EtyUser>& user, AckCallbacks callbacks) {
    backend().uploadCongestionWithEventEty(event, user, std::move(callbacks));
}

void GlobalDatas::uploadDeviceErrorWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                                const std::shared_ptr<EtyUser>& user,
                                                AckCallbacks callbacks) {
    backend().uploadDeviceErrorWithEventEty(event, user, std::move(callbacks));
}

void GlobalDatas::uploadCrashEventWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                               const std::shared_ptr<EtyUser>& user, AckCallbacks callbacks) {
    backend().uploadCrashEventWithEventEty(event, user, std::move(callbacks));
}

void GlobalDatas::uploadSuggestionWithContent(const std::optional<std::string>& content,
                                              const std::optional<std::string>& email,
                                              const std::optional<std::string>& client,
                                              AckCallbacks callbacks) {
    backend().uploadSuggestionWithContent(content, email, client, std::move(callbacks));
}

// Push orders

void GlobalDatas::fetchAllLink(ListCallbacks<EtyTraffOrder> callbacks) {
    backend().fetchAllLink(std::move(callbacks));
}

void GlobalDatas::fetchLinkOrder(ListCallbacks<EtyTraffOrder> callbacks) {
    backend().fetchLinkOrder(std::move(callbacks));
}

void GlobalDatas::addLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                                const std::optional<std::string>& clientID,
                                                JsonCallbacks callbacks) {
    backend().addLinkOrderWithEtyTraffOrder(order, clientID, std::move(callbacks));
}

void GlobalDatas::editLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                                 const std::optional<std::string>& clientID,
                                                 AckCallbacks callbacks) {
    backend().editLinkOrderWithEtyTraffOrder(order, clientID, std::move(callbacks));
}

void GlobalDatas::deleteLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                                   AckCallbacks callbacks) {
    backend().deleteLinkOrderWithEtyTraffOrder(order, std::move(callbacks));
}

// Device registration

void GlobalDatas::registerDeviceWithDeviceUID(
    const std::optional<std::string>& deviceUID, const std::optional<std::string>& clientID,
    const std::optional<std::string>& appName, const std::optional<std::string>& appVersion,
    const std::optional<std::string>& deviceToken, const std::optional<std::string>& deviceName,
    const std::optional<std::string>& deviceModel, const std::optional<std::string>& deviceVersion,
    const std::optional<std::string>& pushBadge, const std::optional<std::string>& pushAlert,
    const std::optional<std::string>& pushSound, const std::optional<std::string>& development,
    AckCallbacks callbacks) {
    backend().registerDeviceWithDeviceUID(deviceUID, clientID, appName, appVersion, deviceToken, deviceName,
                                          deviceModel, deviceVersion, pushBadge, pushAlert, pushSound,
                                          development, std::move(callbacks));
}

void GlobalDatas::registerTotalDeviceWithDeviceUID(const std::optional<std::string>& deviceUID,
                                                   const std::optional<std::string>& clientID,
                                                   const std::optional<std::string>& appName,
                                                   JsonCallbacks callbacks) {
    backend().registerTotalDeviceWithDeviceUID(deviceUID, clientID, appName, std::move(callbacks));
}

void GlobalDatas::updateDeviceUserIDWithDeviceUID(const std::optional<std::string>& deviceUID,
                                                  const std::optional<std::string>& clientID,
                                                  const std::optional<std::string>& appName,
                                                  JsonCallbacks callbacks) {
    backend().updateDeviceUserIDWithDeviceUID(deviceUID, clientID, appName, std::move(callbacks));
}

// Favourites

void GlobalDatas::fetchCCTVLiked(ListCallbacks<EtyCCTV> callbacks) {
    backend().fetchCCTVLiked(std::move(callbacks));
}

void GlobalDatas::likeCCTV(const std::shared_ptr<EtyCCTV>& cctv, AckCallbacks callbacks) {
    backend().likeCCTV(cctv, std::move(callbacks));
}

void GlobalDatas::dislikeCCTV(const std::shared_ptr<EtyCCTV>& cctv, AckCallbacks callbacks) {
    backend().dislikeCCTV(cctv, std::move(callbacks));
}

void GlobalDatas::getLikedSimpleImage(ListCallbacks<EtySimplyPic> callbacks) {
    backend().getLikedSimpleImage(std::move(callbacks));
}

void GlobalDatas::likeSimpleImage(const std::shared_ptr<EtySimplyPic>& pic, AckCallbacks callbacks) {
    backend().likeSimpleImage(pic, std::move(callbacks));
}

void GlobalDatas::dislikeSimpleImage(const std::shared_ptr<EtySimplyPic>& pic, AckCallbacks callbacks) {
    backend().dislikeSimpleImage(pic, std::move(callbacks));
}

// App version

void GlobalDatas::getAPPVerson(RecordCallbacks<EtyGlobalVersonData> callbacks) {
    backend().getAPPVerson(std::move(callbacks));
}
