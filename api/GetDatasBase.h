#pragma once
#include "api/ApiResults.h"
#include "api/RecordDeclarations.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The data backend: every server operation the facade hands on, each taking its arguments and the
// four callbacks last. Here every operation does nothing and calls nothing, not even finally; a
// backend overrides those it serves.
class GetDatasBase {
public:
    virtual ~GetDatasBase() = default;

    // Cameras, roads and regions
    virtual void getAllRoad(ListCallbacks<EtyRoad> callbacks);
    virtual void getCCTVByRoad(const std::shared_ptr<EtyRoad>& road, ListCallbacks<EtyCCTV> callbacks);
    virtual void getAllRegion(ListCallbacks<EtyRegion> callbacks);
    virtual void getCCTVByRegion(const std::shared_ptr<EtyRegion>& region, ListCallbacks<EtyCCTV> callbacks);
    virtual void getCCTVByCCTV(const std::shared_ptr<EtyCCTV>& cctv, JsonCallbacks callbacks);
    virtual void fetchAllCamera(ListCallbacks<EtyCCTV> callbacks);
    virtual void fetchAllEPolice(ListCallbacks<EtyTrafficEyes> callbacks);
    virtual void fetchAllRamp(ListCallbacks<EtyRamp> callbacks);

    // Near-by cameras, roads, events and enforcement cameras
    virtual void getNearCCTVWithPageSize(int pageSize, int pageIndex, int around,
                                         ListCallbacks<EtyCCTV> callbacks);
    virtual void getNearCCTV2(ListCallbacks<EtyCCTV> callbacks);
    virtual void getNearCCTV2New(ListCallbacks<EtyCCTV> callbacks);
    virtual void getNearRoad(ListCallbacks<EtyRoad> callbacks);
    virtual void getNearEvent(ListCallbacks<EtyEvent> callbacks);
    virtual void getNearDigitalPolice(ListCallbacks<EtyTrafficEyes> callbacks);

    // The device's camera routes
    virtual void getAllMyRoute(ListCallbacks<EtyMyRoute> callbacks);
    virtual void getRouteCCTVWithRouteName(const std::shared_ptr<EtyMyRoute>& route,
                                           ListCallbacks<EtyCCTV> callbacks);
    virtual void getDemoRouteCCTVWithRouteName(const std::shared_ptr<EtyMyRoute>& route,
                                               RequestCallbacks<DemoRouteResult> callbacks);
    virtual void addRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, JsonCallbacks callbacks);
    virtual void deleteRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, AckCallbacks callbacks);
    virtual void editRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, AckCallbacks callbacks);

    // Versions of the offline data sets
    virtual void getTrafficEyeFileVerson(RecordCallbacks<EtyVerson> callbacks);
    virtual void getCCTVFileVerson(RecordCallbacks<EtyVerson> callbacks);
    virtual void getRampsFileVerson(RecordCallbacks<EtyVerson> callbacks);
    virtual void getSimPicsFileVerson(RecordCallbacks<EtyVerson> callbacks);
    virtual void getSimPicDatasFileVerson(RecordCallbacks<EtyVerson> callbacks);

    // Diagram base data and live link states
    virtual void getSimPicMaps(ListCallbacks<EtyLocalRenderSimPic> callbacks);
    virtual void getSimPicDatas(ListCallbacks<EtyLocalRenderLink> callbacks);
    virtual void getPicRoadRelation(ListCallbacks<EtySimPicRoadRelation> callbacks);
    virtual void getCurrentTrafficStatisWithPic(const std::shared_ptr<EtyLocalRenderSimPic>& pic,
                                                ListCallbacks<EtyLocalRenderLink> callbacks);
    virtual void getCurrentTrafficStatis(ListCallbacks<EtyLocalRenderLink> callbacks);

    // Diagram gallery
    virtual void getAllSimpleImage(ListCallbacks<EtySimplyPic> callbacks);
    virtual void getSimpleImageBySimpleImage(const std::shared_ptr<EtySimplyPic>& pic,
                                             JsonCallbacks callbacks);

    // Voice search and videos
    virtual void fetchCameraByVioceKeyword(const std::optional<std::string>& keyword,
                                           ListCallbacks<EtyCCTV> callbacks);
    virtual void getAskMeReconDataWithText(const std::optional<std::string>& text,
                                           RequestCallbacks<AskMeReconData> callbacks);
    virtual void getVideo(ListCallbacks<EtyVideo> callbacks);

    // Events and message lists
    virtual void getBroadCastEventCount(JsonCallbacks callbacks);
    virtual void getBroadCastEvent(ListCallbacks<EtyEvent> callbacks);
    virtual void getTrafficBroadcastEvent(ListCallbacks<EtyEvent> callbacks);
    virtual void getTrafficBroadcastEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks);
    virtual void getSuddenEvent(ListCallbacks<EtyEvent> callbacks);
    virtual void getSuddenEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks);
    virtual void getPlanEvent(ListCallbacks<EtyEvent> callbacks);
    virtual void getPlanEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks);
    virtual void getTrafficAnnouncement(ListCallbacks<EtyEvent> callbacks);
    virtual void getTrafficAnnouncementByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks);
    virtual void getCrossTime(ListCallbacks<EtyEvent> callbacks);
    virtual void getCrossTimeByPage(std::int64_t page, ListCallbacks<EtyEvent> callbacks);
    virtual void getCarFriendSharedEvents(ListCallbacks<EventReportNearbyEty> callbacks);
    virtual void getCarFriendSharedEventsByPage(std::int64_t page,
                                                ListCallbacks<EventReportNearbyEty> callbacks);

    // News
    virtual void getNewsByPage(std::int64_t page, PagedCallbacks<EtyNews> callbacks);
    virtual void getNewsContentByNews(const std::shared_ptr<EtyNews>& news, JsonCallbacks callbacks);

    // Home page and launch screen
    virtual void getHomePageImg(JsonCallbacks callbacks);

    // Reports and suggestions
    virtual void getDeviceErrorListByPage(std::int64_t page, std::int64_t type, bool isMine,
                                          JsonCallbacks callbacks);
    virtual void checkDeviceErrorExistWithEventEty(const std::shared_ptr<EtyReportNew>& report,
                                                   AckCallbacks callbacks);
    virtual void uploadDeviceErrorNewWithEventEty(const std::shared_ptr<EtyReportNew>& report,
                                                  AckCallbacks callbacks);
    virtual void uploadCongestionWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                              const std::shared_ptr<EtyUser>& user, AckCallbacks callbacks);
    virtual void uploadDeviceErrorWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                               const std::shared_ptr<EtyUser>& user, AckCallbacks callbacks);
    virtual void uploadCrashEventWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                              const std::shared_ptr<EtyUser>& user, AckCallbacks callbacks);
    virtual void uploadSuggestionWithContent(const std::optional<std::string>& content,
                                             const std::optional<std::string>& email,
                                             const std::optional<std::string>& client,
                                             AckCallbacks callbacks);

    // Push orders
    virtual void fetchAllLink(ListCallbacks<EtyTraffOrder> callbacks);
    virtual void fetchLinkOrder(ListCallbacks<EtyTraffOrder> callbacks);
    virtual void addLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                               const std::optional<std::string>& clientID,
                                               JsonCallbacks callbacks);
    virtual void editLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                                const std::optional<std::string>& clientID,
                                                AckCallbacks callbacks);
    virtual void deleteLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                                  AckCallbacks callbacks);

    // Device registration
    virtual void registerDeviceWithDeviceUID(
        const std::optional<std::string>& deviceUID, const std::optional<std::string>& clientID,
        const std::optional<std::string>& appName, const std::optional<std::string>& appVersion,
        const std::optional<std::string>& deviceToken, const std::optional<std::string>& deviceName,
        const std::optional<std::string>& deviceModel, const std::optional<std::string>& deviceVersion,
        const std::optional<std::string>& pushBadge, const std::optional<std::string>& pushAlert,
        const std::optional<std::string>& pushSound, const std::optional<std::string>& development,
        AckCallbacks callbacks);
    virtual void registerTotalDeviceWithDeviceUID(const std::optional<std::string>& deviceUID,
                                                  const std::optional<std::string>& clientID,
                                                  const std::optional<std::string>& appName,
                                                  JsonCallbacks callbacks);
    virtual void updateDeviceUserIDWithDeviceUID(const std::optional<std::string>& deviceUID,
                                                 const std::optional<std::string>& clientID,
                                                 const std::optional<std::string>& appName,
                                                 JsonCallbacks callbacks);

    // Favourites
    virtual void fetchCCTVLiked(ListCallbacks<EtyCCTV> callbacks);
    virtual void likeCCTV(const std::shared_ptr<EtyCCTV>& cctv, AckCallbacks callbacks);
    virtual void dislikeCCTV(const std::shared_ptr<EtyCCTV>& cctv, AckCallbacks callbacks);
    virtual void getLikedSimpleImage(ListCallbacks<EtySimplyPic> callbacks);
    virtual void likeSimpleImage(const std::shared_ptr<EtySimplyPic>& pic, AckCallbacks callbacks);
    virtual void dislikeSimpleImage(const std::shared_ptr<EtySimplyPic>& pic, AckCallbacks callbacks);

    // App version
    virtual void getAPPVerson(RecordCallbacks<EtyGlobalVersonData> callbacks);
};
