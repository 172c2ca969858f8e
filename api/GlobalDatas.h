#pragma once
#include "api/ApiResults.h"
#include "api/RecordDeclarations.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The facade every screen calls, one class operation per server operation. Most hand their
// arguments unchanged to the current backend; the rest send their own request the same way.
class GlobalDatas {
public:
    GlobalDatas() = delete;

    // Cameras, roads and regions
    static void getAllRoad(ListCallbacks<EtyRoad> callbacks);
    static void getCCTVByRoad(const std::shared_ptr<EtyRoad>& road, ListCallbacks<EtyCCTV> callbacks);
    static void getAllRegion(ListCallbacks<EtyRegion> callbacks);
    static void getCCTVByRegion(const std::shared_ptr<EtyRegion>& region, ListCallbacks<EtyCCTV> callbacks);
    static void getCCTVByCCTV(const std::shared_ptr<EtyCCTV>& cctv, JsonCallbacks callbacks);
    static void fetchAllCamera(ListCallbacks<EtyCCTV> callbacks);
    static void fetchAllEPolice(ListCallbacks<EtyTrafficEyes> callbacks);
    static void fetchAllRamp(ListCallbacks<EtyRamp> callbacks);
    static void getCCTVByRoadList(const RecordList<EtyRoad>& roads, ListCallbacks<EtyCCTV> callbacks);

    // Near-by cameras, roads, events and enforcement cameras
    static void getNearCCTVWithPageSize(int pageSize, int pageIndex, int around,
                                        ListCallbacks<EtyCCTV> callbacks);
    static void getNearCCTV2(ListCallbacks<EtyCCTV> callbacks);
    static void getNearCCTV2New(ListCallbacks<EtyCCTV> callbacks);
    static void getNearRoad(ListCallbacks<EtyRoad> callbacks);
    static void getNearEvent(ListCallbacks<EtyEvent> callbacks);
    static void getNearDigitalPolice(ListCallbacks<EtyTrafficEyes> callbacks);

    // The device's camera routes
    static void getAllMyRoute(ListCallbacks<EtyMyRoute> callbacks);
    static void getRouteCCTVWithRouteName(const std::shared_ptr<EtyMyRoute>& route,
                                          ListCallbacks<EtyCCTV> callbacks);
    static void getDemoRouteCCTVWithRouteName(const std::shared_ptr<EtyMyRoute>& route,
                                              RequestCallbacks<DemoRouteResult> callbacks);
    static void addRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, JsonCallbacks callbacks);
    static void deleteRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, AckCallbacks callbacks);
    static void editRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, AckCallbacks callbacks);

    // Versions of the offline data sets
    static void getTrafficEyeFileVerson(RecordCallbacks<EtyVerson> callbacks);
    static void getCCTVFileVerson(RecordCallbacks<EtyVerson> callbacks);
    static void getRampsFileVerson(RecordCallbacks<EtyVerson> callbacks);
    static void getSimPicsFileVerson(RecordCallbacks<EtyVerson> callbacks);
    static void getSimPicDatasFileVerson(RecordCallbacks<EtyVerson> callbacks);
    static void getBanklistDataVersion(RecordCallbacks<EtyVerson> callbacks);
    static void getPicRoadRelationVerson(RecordCallbacks<EtyVerson> callbacks);

    // Diagram base data and live link states
    static void getSimPicMaps(ListCallbacks<EtyLocalRenderSimPic> callbacks);
    static void getSimPicDatas(ListCallbacks<EtyLocalRenderLink> callbacks);
    static void getPicRoadRelation(ListCallbacks<EtySimPicRoadRelation> callbacks);
    static void getCurrentTrafficStatisWithPic(const std::shared_ptr<EtyLocalRenderSimPic>& pic,
                                               ListCallbacks<EtyLocalRenderLink> callbacks);
    static void getCurrentTrafficStatis(ListCallbacks<EtyLocalRenderLink> callbacks);

    // Diagram gallery
    static void getAllSimpleImage(ListCallbacks<EtySimplyPic> callbacks);
    static void getSimpleImageBySimpleImage(const std::shared_ptr<EtySimplyPic>& pic,
                                            JsonCallbacks callbacks);
    static void getServiceSimPic(ListCallbacks<EtyServiceSimPic> callbacks);
    static void fetchSJGTLatestURLByEty(const std::shared_ptr<EtyServiceSimPic>& pic,
                                        RecordCallbacks<EtyServiceSimPic> callbacks);

    // Message signs
    static void getVMSRoad(ListCallbacks<EtyVMSRoad> callbacks);
    static void getAllVMS(ListCallbacks<EtyVMS> callbacks);
    static void getVMSByRoad(const std::shared_ptr<EtyVMSRoad>& road, ListCallbacks<EtyVMS> callbacks);

    // Voice search and videos
    static void fetchCameraByVioceKeyword(const std::optional<std::string>& keyword,
                                          ListCallbacks<EtyCCTV> callbacks);
    static void getAskMeReconDataWithText(const std::optional<std::string>& text,
                                          RequestCallbacks<AskMeReconData> callbacks);
    static void getVideo(ListCallbacks<EtyVideo> callbacks);

    // Events and message lists
    static void getBroadCastEventCount(JsonCallbacks callbacks);
    static void getBroadCastEvent(ListCallbacks<EtyEvent> callbacks);
    static void getTrafficBroadcastEvent(ListCallbacks<EtyEvent> callbacks);
    static void getTrafficBroadcastEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks);
    static void getSuddenEvent(ListCallbacks<EtyEvent> callbacks);
    static void getSuddenEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks);
    static void getPlanEvent(ListCallbacks<EtyEvent> callbacks);
    static void getPlanEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks);
    static void getTrafficAnnouncement(ListCallbacks<EtyEvent> callbacks);
    static void getTrafficAnnouncementByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks);
    static void getCrossTime(ListCallbacks<EtyEvent> callbacks);
    static void getCrossTimeByPage(std::int64_t page, ListCallbacks<EtyEvent> callbacks);
    static void getCarFriendSharedEvents(ListCallbacks<EventReportNearbyEty> callbacks);
    static void getCarFriendSharedEventsByPage(std::int64_t page,
                                               ListCallbacks<EventReportNearbyEty> callbacks);

    // News
    static void getNewsByPage(std::int64_t page, PagedCallbacks<EtyNews> callbacks);
    static void getNewsContentByNews(const std::shared_ptr<EtyNews>& news, JsonCallbacks callbacks);

    // Home page and launch screen
    static void getHomePageImg(JsonCallbacks callbacks);
    static void getNearTraffic(JsonCallbacks callbacks);  // from the outside traffic-text service
    static void getLaunchScreen(RequestCallbacks<std::optional<std::string>> callbacks);
    static void getMainAd(ListCallbacks<EtyAd> callbacks);
    static void getMainWeather(RecordCallbacks<EtyWeather> callbacks);

    // Reports and suggestions
    // No request stands behind it: nothing is sent and no callback ever runs.
    static void getDeviceErrorListByPage(std::int64_t page, std::int64_t type, bool isMine,
                                         JsonCallbacks callbacks);
    static void checkDeviceErrorExistWithEventEty(const std::shared_ptr<EtyReportNew>& report,
                                                  AckCallbacks callbacks);
    static void uploadDeviceErrorNewWithEventEty(const std::shared_ptr<EtyReportNew>& report,
                                                 AckCallbacks callbacks);
    static void uploadCongestionWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                             const std::shared_ptr<EtyUser>& user, AckCallbacks callbacks);
    static void uploadDeviceErrorWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                              const std::shared_ptr<EtyUser>& user, AckCallbacks callbacks);
    static void uploadCrashEventWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                             const std::shared_ptr<EtyUser>& user, AckCallbacks callbacks);
    static void uploadSuggestionWithContent(const std::optional<std::string>& content,
                                            const std::optional<std::string>& email,
                                            const std::optional<std::string>& client, AckCallbacks callbacks);
    static void getAllReport(ListCallbacks<EtyUserReport> callbacks);
    static void uploadDeviceErrorWithReport(const std::shared_ptr<EtyReportNew>& report,
                                            AckCallbacks callbacks);
    static void uploadTrafficCrashWithReport(const std::shared_ptr<EtyReportNew>& report,
                                             AckCallbacks callbacks);
    static void uploadCongestionReportWithReport(const std::shared_ptr<EtyReportNew>& report,
                                                 AckCallbacks callbacks);

    // Push orders
    static void fetchAllLink(ListCallbacks<EtyTraffOrder> callbacks);
    static void fetchLinkOrder(ListCallbacks<EtyTraffOrder> callbacks);
    static void addLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                              const std::optional<std::string>& clientID,
                                              JsonCallbacks callbacks);
    static void editLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                               const std::optional<std::string>& clientID,
                                               AckCallbacks callbacks);
    static void deleteLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                                 AckCallbacks callbacks);

    // Service places, convenience points and the captcha
    static void getDaDui(ListCallbacks<EtyBanShiDaDui> callbacks);
    static void getZhongDuiWithEty(const std::shared_ptr<EtyBanShiDaDui>& dadui,
                                   ListCallbacks<EtyBanShiZhongDui> callbacks);
    static void getAllZhongDui(ListCallbacks<EtyBanShiZhongDui> callbacks);
    static void getKuaiPei(ListCallbacks<EtyBanShiKuaiPei> callbacks);
    static void getJJTC(ListCallbacks<EtyBanShiJJTC> callbacks);
    static void getTJYY(ListCallbacks<EtyBanShiJJTC> callbacks);
    static void getJKKC(ListCallbacks<EtyBanShiJJTC> callbacks);
    static void getCGS(ListCallbacks<EtyBanShiJJTC> callbacks);
    static void getBianMinWithType(std::int32_t type, ListCallbacks<EtyBianmin> callbacks);  // second client
    static void fetchYanZhengMa(RecordCallbacks<platform::Image> callbacks);  // "ok" in any letter case

    // Device registration; registerDeviceNew gives the device its server id at every launch
    static void registerDeviceWithDeviceUID(
        const std::optional<std::string>& deviceUID, const std::optional<std::string>& clientID,
        const std::optional<std::string>& appName, const std::optional<std::string>& appVersion,
        const std::optional<std::string>& deviceToken, const std::optional<std::string>& deviceName,
        const std::optional<std::string>& deviceModel, const std::optional<std::string>& deviceVersion,
        const std::optional<std::string>& pushBadge, const std::optional<std::string>& pushAlert,
        const std::optional<std::string>& pushSound, const std::optional<std::string>& development,
        AckCallbacks callbacks);
    static void registerTotalDeviceWithDeviceUID(const std::optional<std::string>& deviceUID,
                                                 const std::optional<std::string>& clientID,
                                                 const std::optional<std::string>& appName,
                                                 JsonCallbacks callbacks);
    static void updateDeviceUserIDWithDeviceUID(const std::optional<std::string>& deviceUID,
                                                const std::optional<std::string>& clientID,
                                                const std::optional<std::string>& appName,
                                                JsonCallbacks callbacks);
    static void registerDeviceNew(JsonCallbacks callbacks);

    // Favourites
    static void fetchCCTVLiked(ListCallbacks<EtyCCTV> callbacks);
    static void likeCCTV(const std::shared_ptr<EtyCCTV>& cctv, AckCallbacks callbacks);
    static void dislikeCCTV(const std::shared_ptr<EtyCCTV>& cctv, AckCallbacks callbacks);
    static void getLikedSimpleImage(ListCallbacks<EtySimplyPic> callbacks);
    static void likeSimpleImage(const std::shared_ptr<EtySimplyPic>& pic, AckCallbacks callbacks);
    static void dislikeSimpleImage(const std::shared_ptr<EtySimplyPic>& pic, AckCallbacks callbacks);
    static void fetchVMSLiked(ListCallbacks<EtyVMS> callbacks);
    static void likeVMS(const std::shared_ptr<EtyVMS>& vms, AckCallbacks callbacks);
    static void dislikeVMS(const std::shared_ptr<EtyVMS>& vms, AckCallbacks callbacks);

    // App version
    static void getAPPVerson(RecordCallbacks<EtyGlobalVersonData> callbacks);
};
