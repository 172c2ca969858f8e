#include "api/GetDatasBase.h"

void GetDatasBase::getAllRoad(ListCallbacks<EtyRoad>) {}
void GetDatasBase::getCCTVByRoad(const std::shared_ptr<EtyRoad>&, ListCallbacks<EtyCCTV>) {}
void GetDatasBase::getAllRegion(ListCallbacks<EtyRegion>) {}
void GetDatasBase::getCCTVByRegion(const std::shared_ptr<EtyRegion>&, ListCallbacks<EtyCCTV>) {}
void GetDatasBase::getCCTVByCCTV(const std::shared_ptr<EtyCCTV>&, JsonCallbacks) {}
void GetDatasBase::fetchAllCamera(ListCallbacks<EtyCCTV>) {}
void GetDatasBase::fetchAllEPolice(ListCallbacks<EtyTrafficEyes>) {}
void GetDatasBase::fetchAllRamp(ListCallbacks<EtyRamp>) {}
void GetDatasBase::getNearCCTVWithPageSize(int, int, int, ListCallbacks<EtyCCTV>) {}
void GetDatasBase::getNearCCTV2(ListCallbacks<EtyCCTV>) {}
void GetDatasBase::getNearCCTV2New(ListCallbacks<EtyCCTV>) {}
void GetDatasBase::getNearRoad(ListCallbacks<EtyRoad>) {}
void GetDatasBase::getNearEvent(ListCallbacks<EtyEvent>) {}
void GetDatasBase::getNearDigitalPolice(ListCallbacks<EtyTrafficEyes>) {}
void GetDatasBase::getAllMyRoute(ListCallbacks<EtyMyRoute>) {}
void GetDatasBase::getRouteCCTVWithRouteName(const std::shared_ptr<EtyMyRoute>&, ListCallbacks<EtyCCTV>) {}
void GetDatasBase::getDemoRouteCCTVWithRouteName(const std::shared_ptr<EtyMyRoute>&,
                                                 RequestCallbacks<DemoRouteResult>) {}
void GetDatasBase::addRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>&, JsonCallbacks) {}
void GetDatasBase::deleteRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>&, AckCallbacks) {}
void GetDatasBase::editRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>&, AckCallbacks) {}
void GetDatasBase::getTrafficEyeFileVerson(RecordCallbacks<EtyVerson>) {}
void GetDatasBase::getCCTVFileVerson(RecordCallbacks<EtyVerson>) {}
void GetDatasBase::getRampsFileVerson(RecordCallbacks<EtyVerson>) {}
void GetDatasBase::getSimPicsFileVerson(RecordCallbacks<EtyVerson>) {}
void GetDatasBase::getSimPicDatasFileVerson(RecordCallbacks<EtyVerson>) {}
void GetDatasBase::getSimPicMaps(ListCallbacks<EtyLocalRenderSimPic>) {}
void GetDatasBase::getSimPicDatas(ListCallbacks<EtyLocalRenderLink>) {}
void GetDatasBase::getPicRoadRelation(ListCallbacks<EtySimPicRoadRelation>) {}
void GetDatasBase::getCurrentTrafficStatisWithPic(const std::shared_ptr<EtyLocalRenderSimPic>&,
                                                  ListCallbacks<EtyLocalRenderLink>) {}
void GetDatasBase::getCurrentTrafficStatis(ListCallbacks<EtyLocalRenderLink>) {}
void GetDatasBase::getAllSimpleImage(ListCallbacks<EtySimplyPic>) {}
void GetDatasBase::getSimpleImageBySimpleImage(const std::shared_ptr<EtySimplyPic>&, JsonCallbacks) {}
void GetDatasBase::fetchCameraByVioceKeyword(const std::optional<std::string>&, ListCallbacks<EtyCCTV>) {}
void GetDatasBase::getAskMeReconDataWithText(const std::optional<std::string>&,
                                             RequestCallbacks<AskMeReconData>) {}
void GetDatasBase::getVideo(ListCallbacks<EtyVideo>) {}
void GetDatasBase::getBroadCastEventCount(JsonCallbacks) {}
void GetDatasBase::getBroadCastEvent(ListCallbacks<EtyEvent>) {}
void GetDatasBase::getTrafficBroadcastEvent(ListCallbacks<EtyEvent>) {}
void GetDatasBase::getTrafficBroadcastEventByPage(std::int64_t, PagedCallbacks<EtyEvent>) {}
void GetDatasBase::getSuddenEvent(ListCallbacks<EtyEvent>) {}
void GetDatasBase::getSuddenEventByPage(std::int64_t, PagedCallbacks<EtyEvent>) {}
void GetDatasBase::getPlanEvent(ListCallbacks<EtyEvent>) {}
void GetDatasBase::getPlanEventByPage(std::int64_t, PagedCallbacks<EtyEvent>) {}
void GetDatasBase::getTrafficAnnouncement(ListCallbacks<EtyEvent>) {}
void GetDatasBase::getTrafficAnnouncementByPage(std::int64_t, PagedCallbacks<EtyEvent>) {}
void GetDatasBase::getCrossTime(ListCallbacks<EtyEvent>) {}
void GetDatasBase::getCrossTimeByPage(std::int64_t, ListCallbacks<EtyEvent>) {}
void GetDatasBase::getCarFriendSharedEvents(ListCallbacks<EventReportNearbyEty>) {}
void GetDatasBase::getCarFriendSharedEventsByPage(std::int64_t, ListCallbacks<EventReportNearbyEty>) {}
void GetDatasBase::getNewsByPage(std::int64_t, PagedCallbacks<EtyNews>) {}
void GetDatasBase::getNewsContentByNews(const std::shared_ptr<EtyNews>&, JsonCallbacks) {}
void GetDatasBase::getHomePageImg(JsonCallbacks) {}
void GetDatasBase::getDeviceErrorListByPage(std::int64_t, std::int64_t, bool, JsonCallbacks) {}
void GetDatasBase::checkDeviceErrorExistWithEventEty(const std::shared_ptr<EtyReportNew>&, AckCallbacks) {}
void GetDatasBase::uploadDeviceErrorNewWithEventEty(const std::shared_ptr<EtyReportNew>&, AckCallbacks) {}
void GetDatasBase::uploadCongestionWithEventEty(const std::shared_ptr<EventReportNearbyEty>&,
                                                const std::shared_ptr<EtyUser>&, AckCallbacks) {}
void GetDatasBase::uploadDeviceErrorWithEventEty(const std::shared_ptr<EventReportNearbyEty>&,
                                                 const std::shared_ptr<EtyUser>&, AckCallbacks) {}
void GetDatasBase::uploadCrashEventWithEventEty(const std::shared_ptr<EventReportNearbyEty>&,
                                                const std::shared_ptr<EtyUser>&, AckCallbacks) {}
void GetDatasBase::uploadSuggestionWithContent(const std::optional<std::string>&,
                                               const std::optional<std::string>&,
                                               const std::optional<std::string>&, AckCallbacks) {}
void GetDatasBase::fetchAllLink(ListCallbacks<EtyTraffOrder>) {}
void GetDatasBase::fetchLinkOrder(ListCallbacks<EtyTraffOrder>) {}
void GetDatasBase::addLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>&,
                                                 const std::optional<std::string>&, JsonCallbacks) {}
void GetDatasBase::editLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>&,
                                                  const std::optional<std::string>&, AckCallbacks) {}
void GetDatasBase::deleteLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>&, AckCallbacks) {}
void GetDatasBase::registerDeviceWithDeviceUID(
    const std::optional<std::string>&, const std::optional<std::string>&, const std::optional<std::string>&,
    const std::optional<std::string>&, const std::optional<std::string>&, const std::optional<std::string>&,
    const std::optional<std::string>&, const std::optional<std::string>&, const std::optional<std::string>&,
    const std::optional<std::string>&, const std::optional<std::string>&, const std::optional<std::string>&,
    AckCallbacks) {}
void GetDatasBase::registerTotalDeviceWithDeviceUID(const std::optional<std::string>&,
                                                    const std::optional<std::string>&,
                                                    const std::optional<std::string>&, JsonCallbacks) {}
void GetDatasBase::updateDeviceUserIDWithDeviceUID(const std::optional<std::string>&,
                                                   const std::optional<std::string>&,
                                                   const std::optional<std::string>&, JsonCallbacks) {}
void GetDatasBase::fetchCCTVLiked(ListCallbacks<EtyCCTV>) {}
void GetDatasBase::likeCCTV(const std::shared_ptr<EtyCCTV>&, AckCallbacks) {}
void GetDatasBase::dislikeCCTV(const std::shared_ptr<EtyCCTV>&, AckCallbacks) {}
void GetDatasBase::getLikedSimpleImage(ListCallbacks<EtySimplyPic>) {}
void GetDatasBase::likeSimpleImage(const std::shared_ptr<EtySimplyPic>&, AckCallbacks) {}
void GetDatasBase::dislikeSimpleImage(const std::shared_ptr<EtySimplyPic>&, AckCallbacks) {}
void GetDatasBase::getAPPVerson(RecordCallbacks<EtyGlobalVersonData>) {}
