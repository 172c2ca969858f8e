#pragma once
#include "api/ApiResults.h"
#include "api/RecordDeclarations.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// The server operations a data backend offers and the facade hands on, listed once: each entry is
// the operation's name, its parameters (the four callbacks last) and the arguments that pass them on.
// GetDatasBase declares them as its virtual operations and GlobalDatas as its forwarding ones.
#define TRAFFIC_BACKEND_OPERATIONS(OPERATION)                                                                \
    /* Cameras, roads and regions */                                                                         \
    OPERATION(getAllRoad, (ListCallbacks<EtyRoad> callbacks), (std::move(callbacks)))                        \
    OPERATION(getCCTVByRoad, (const std::shared_ptr<EtyRoad>& road, ListCallbacks<EtyCCTV> callbacks),       \
              (road, std::move(callbacks)))                                                                  \
    OPERATION(getAllRegion, (ListCallbacks<EtyRegion> callbacks), (std::move(callbacks)))                    \
    OPERATION(getCCTVByRegion, (const std::shared_ptr<EtyRegion>& region, ListCallbacks<EtyCCTV> callbacks), \
              (region, std::move(callbacks)))                                                                \
    OPERATION(getCCTVByCCTV, (const std::shared_ptr<EtyCCTV>& cctv, JsonCallbacks callbacks),                \
              (cctv, std::move(callbacks)))                                                                  \
    OPERATION(fetchAllCamera, (ListCallbacks<EtyCCTV> callbacks), (std::move(callbacks)))                    \
    OPERATION(fetchAllEPolice, (ListCallbacks<EtyTrafficEyes> callbacks), (std::move(callbacks)))            \
    OPERATION(fetchAllRamp, (ListCallbacks<EtyRamp> callbacks), (std::move(callbacks)))                      \
    /* Near-by cameras, roads, events and enforcement cameras */                                             \
    OPERATION(getNearCCTVWithPageSize,                                                                       \
              (int pageSize, int pageIndex, int around, ListCallbacks<EtyCCTV> callbacks),                   \
              (pageSize, pageIndex, around, std::move(callbacks)))                                           \
    OPERATION(getNearCCTV2, (ListCallbacks<EtyCCTV> callbacks), (std::move(callbacks)))                      \
    OPERATION(getNearCCTV2New, (ListCallbacks<EtyCCTV> callbacks), (std::move(callbacks)))                   \
    OPERATION(getNearRoad, (ListCallbacks<EtyRoad> callbacks), (std::move(callbacks)))                       \
    OPERATION(getNearEvent, (ListCallbacks<EtyEvent> callbacks), (std::move(callbacks)))                     \
    OPERATION(getNearDigitalPolice, (ListCallbacks<EtyTrafficEyes> callbacks), (std::move(callbacks)))       \
    /* The device's camera routes */                                                                         \
    OPERATION(getAllMyRoute, (ListCallbacks<EtyMyRoute> callbacks), (std::move(callbacks)))                  \
    OPERATION(getRouteCCTVWithRouteName,                                                                     \
              (const std::shared_ptr<EtyMyRoute>& route, ListCallbacks<EtyCCTV> callbacks),                  \
              (route, std::move(callbacks)))                                                                 \
    OPERATION(getDemoRouteCCTVWithRouteName,                                                                 \
              (const std::shared_ptr<EtyMyRoute>& route, RequestCallbacks<DemoRouteResult> callbacks),       \
              (route, std::move(callbacks)))                                                                 \
    OPERATION(addRouteWithRouteEty, (const std::shared_ptr<EtyMyRoute>& route, JsonCallbacks callbacks),     \
              (route, std::move(callbacks)))                                                                 \
    OPERATION(deleteRouteWithRouteEty, (const std::shared_ptr<EtyMyRoute>& route, AckCallbacks callbacks),   \
              (route, std::move(callbacks)))                                                                 \
    OPERATION(editRouteWithRouteEty, (const std::shared_ptr<EtyMyRoute>& route, AckCallbacks callbacks),     \
              (route, std::move(callbacks)))                                                                 \
    /* Versions of the offline data sets */                                                                  \
    OPERATION(getTrafficEyeFileVerson, (RecordCallbacks<EtyVerson> callbacks), (std::move(callbacks)))       \
    OPERATION(getCCTVFileVerson, (RecordCallbacks<EtyVerson> callbacks), (std::move(callbacks)))             \
    OPERATION(getRampsFileVerson, (RecordCallbacks<EtyVerson> callbacks), (std::move(callbacks)))            \
    OPERATION(getSimPicsFileVerson, (RecordCallbacks<EtyVerson> callbacks), (std::move(callbacks)))          \
    OPERATION(getSimPicDatasFileVerson, (RecordCallbacks<EtyVerson> callbacks), (std::move(callbacks)))      \
    /* Diagram base data and live link states */                                                             \
    OPERATION(getSimPicMaps, (ListCallbacks<EtyLocalRenderSimPic> callbacks), (std::move(callbacks)))        \
    OPERATION(getSimPicDatas, (ListCallbacks<EtyLocalRenderLink> callbacks), (std::move(callbacks)))         \
    OPERATION(getPicRoadRelation, (ListCallbacks<EtySimPicRoadRelation> callbacks), (std::move(callbacks)))  \
    OPERATION(                                                                                               \
        getCurrentTrafficStatisWithPic,                                                                      \
        (const std::shared_ptr<EtyLocalRenderSimPic>& pic, ListCallbacks<EtyLocalRenderLink> callbacks),     \
        (pic, std::move(callbacks)))                                                                         \
    OPERATION(getCurrentTrafficStatis, (ListCallbacks<EtyLocalRenderLink> callbacks),                        \
              (std::move(callbacks)))                                                                        \
    /* Diagram gallery */                                                                                    \
    OPERATION(getAllSimpleImage, (ListCallbacks<EtySimplyPic> callbacks), (std::move(callbacks)))            \
    OPERATION(getSimpleImageBySimpleImage,                                                                   \
              (const std::shared_ptr<EtySimplyPic>& pic, JsonCallbacks callbacks),                           \
              (pic, std::move(callbacks)))                                                                   \
    /* Voice search and videos */                                                                            \
    OPERATION(fetchCameraByVioceKeyword,                                                                     \
              (const std::optional<std::string>& keyword, ListCallbacks<EtyCCTV> callbacks),                 \
              (keyword, std::move(callbacks)))                                                               \
    OPERATION(getAskMeReconDataWithText,                                                                     \
              (const std::optional<std::string>& text, RequestCallbacks<AskMeReconData> callbacks),          \
              (text, std::move(callbacks)))                                                                  \
    OPERATION(getVideo, (ListCallbacks<EtyVideo> callbacks), (std::move(callbacks)))                         \
    /* Events and message lists */                                                                           \
    OPERATION(getBroadCastEventCount, (JsonCallbacks callbacks), (std::move(callbacks)))                     \
    OPERATION(getBroadCastEvent, (ListCallbacks<EtyEvent> callbacks), (std::move(callbacks)))                \
    OPERATION(getTrafficBroadcastEvent, (ListCallbacks<EtyEvent> callbacks), (std::move(callbacks)))         \
    OPERATION(getTrafficBroadcastEventByPage, (std::int64_t page, PagedCallbacks<EtyEvent> callbacks),       \
              (page, std::move(callbacks)))                                                                  \
    OPERATION(getSuddenEvent, (ListCallbacks<EtyEvent> callbacks), (std::move(callbacks)))                   \
    OPERATION(getSuddenEventByPage, (std::int64_t page, PagedCallbacks<EtyEvent> callbacks),                 \
              (page, std::move(callbacks)))                                                                  \
    OPERATION(getPlanEvent, (ListCallbacks<EtyEvent> callbacks), (std::move(callbacks)))                     \
    OPERATION(getPlanEventByPage, (std::int64_t page, PagedCallbacks<EtyEvent> callbacks),                   \
              (page, std::move(callbacks)))                                                                  \
    OPERATION(getTrafficAnnouncement, (ListCallbacks<EtyEvent> callbacks), (std::move(callbacks)))           \
    OPERATION(getTrafficAnnouncementByPage, (std::int64_t page, PagedCallbacks<EtyEvent> callbacks),         \
              (page, std::move(callbacks)))                                                                  \
    OPERATION(getCrossTime, (ListCallbacks<EtyEvent> callbacks), (std::move(callbacks)))                     \
    OPERATION(getCrossTimeByPage, (std::int64_t page, ListCallbacks<EtyEvent> callbacks),                    \
              (page, std::move(callbacks)))                                                                  \
    OPERATION(getCarFriendSharedEvents, (ListCallbacks<EventReportNearbyEty> callbacks),                     \
              (std::move(callbacks)))                                                                        \
    OPERATION(getCarFriendSharedEventsByPage,                                                                \
              (std::int64_t page, ListCallbacks<EventReportNearbyEty> callbacks),                            \
              (page, std::move(callbacks)))                                                                  \
    /* News */                                                                                               \
    OPERATION(getNewsByPage, (std::int64_t page, PagedCallbacks<EtyNews> callbacks),                         \
              (page, std::move(callbacks)))                                                                  \
    OPERATION(getNewsContentByNews, (const std::shared_ptr<EtyNews>& news, JsonCallbacks callbacks),         \
              (news, std::move(callbacks)))                                                                  \
    /* Home page and launch screen */                                                                        \
    OPERATION(getHomePageImg, (JsonCallbacks callbacks), (std::move(callbacks)))                             \
    /* Reports and suggestions */                                                                            \
    OPERATION(getDeviceErrorListByPage,                                                                      \
              (std::int64_t page, std::int64_t type, bool isMine, JsonCallbacks callbacks),                  \
              (page, type, isMine, std::move(callbacks)))                                                    \
    OPERATION(checkDeviceErrorExistWithEventEty,                                                             \
              (const std::shared_ptr<EtyReportNew>& report, AckCallbacks callbacks),                         \
              (report, std::move(callbacks)))                                                                \
    OPERATION(uploadDeviceErrorNewWithEventEty,                                                              \
              (const std::shared_ptr<EtyReportNew>& report, AckCallbacks callbacks),                         \
              (report, std::move(callbacks)))                                                                \
    OPERATION(uploadCongestionWithEventEty,                                                                  \
              (const std::shared_ptr<EventReportNearbyEty>& event, const std::shared_ptr<EtyUser>& user,     \
               AckCallbacks callbacks),                                                                      \
              (event, user, std::move(callbacks)))                                                           \
    OPERATION(uploadDeviceErrorWithEventEty,                                                                 \
              (const std::shared_ptr<EventReportNearbyEty>& event, const std::shared_ptr<EtyUser>& user,     \
               AckCallbacks callbacks),                                                                      \
              (event, user, std::move(callbacks)))                                                           \
    OPERATION(uploadCrashEventWithEventEty,                                                                  \
              (const std::shared_ptr<EventReportNearbyEty>& event, const std::shared_ptr<EtyUser>& user,     \
               AckCallbacks callbacks),                                                                      \
              (event, user, std::move(callbacks)))                                                           \
    OPERATION(uploadSuggestionWithContent,                                                                   \
              (const std::optional<std::string>& content, const std::optional<std::string>& email,           \
               const std::optional<std::string>& client, AckCallbacks callbacks),                            \
              (content, email, client, std::move(callbacks)))                                                \
    /* Push orders */                                                                                        \
    OPERATION(fetchAllLink, (ListCallbacks<EtyTraffOrder> callbacks), (std::move(callbacks)))                \
    OPERATION(fetchLinkOrder, (ListCallbacks<EtyTraffOrder> callbacks), (std::move(callbacks)))              \
    OPERATION(addLinkOrderWithEtyTraffOrder,                                                                 \
              (const std::shared_ptr<EtyTraffOrder>& order, const std::optional<std::string>& clientID,      \
               JsonCallbacks callbacks),                                                                     \
              (order, clientID, std::move(callbacks)))                                                       \
    OPERATION(editLinkOrderWithEtyTraffOrder,                                                                \
              (const std::shared_ptr<EtyTraffOrder>& order, const std::optional<std::string>& clientID,      \
               AckCallbacks callbacks),                                                                      \
              (order, clientID, std::move(callbacks)))                                                       \
    OPERATION(deleteLinkOrderWithEtyTraffOrder,                                                              \
              (const std::shared_ptr<EtyTraffOrder>& order, AckCallbacks callbacks),                         \
              (order, std::move(callbacks)))                                                                 \
    /* Device registration */                                                                                \
    OPERATION(registerDeviceWithDeviceUID,                                                                   \
              (const std::optional<std::string>& deviceUID, const std::optional<std::string>& clientID,      \
               const std::optional<std::string>& appName, const std::optional<std::string>& appVersion,      \
               const std::optional<std::string>& deviceToken, const std::optional<std::string>& deviceName,  \
               const std::optional<std::string>& deviceModel,                                                \
               const std::optional<std::string>& deviceVersion, const std::optional<std::string>& pushBadge, \
               const std::optional<std::string>& pushAlert, const std::optional<std::string>& pushSound,     \
               const std::optional<std::string>& development, AckCallbacks callbacks),                       \
              (deviceUID, clientID, appName, appVersion, deviceToken, deviceName, deviceModel,               \
               deviceVersion, pushBadge, pushAlert, pushSound, development, std::move(callbacks)))           \
    OPERATION(registerTotalDeviceWithDeviceUID,                                                              \
              (const std::optional<std::string>& deviceUID, const std::optional<std::string>& clientID,      \
               const std::optional<std::string>& appName, JsonCallbacks callbacks),                          \
              (deviceUID, clientID, appName, std::move(callbacks)))                                          \
    OPERATION(updateDeviceUserIDWithDeviceUID,                                                               \
              (const std::optional<std::string>& deviceUID, const std::optional<std::string>& clientID,      \
               const std::optional<std::string>& appName, JsonCallbacks callbacks),                          \
              (deviceUID, clientID, appName, std::move(callbacks)))                                          \
    /* Favourites */                                                                                         \
    OPERATION(fetchCCTVLiked, (ListCallbacks<EtyCCTV> callbacks), (std::move(callbacks)))                    \
    OPERATION(likeCCTV, (const std::shared_ptr<EtyCCTV>& cctv, AckCallbacks callbacks),                      \
              (cctv, std::move(callbacks)))                                                                  \
    OPERATION(dislikeCCTV, (const std::shared_ptr<EtyCCTV>& cctv, AckCallbacks callbacks),                   \
              (cctv, std::move(callbacks)))                                                                  \
    OPERATION(getLikedSimpleImage, (ListCallbacks<EtySimplyPic> callbacks), (std::move(callbacks)))          \
    OPERATION(likeSimpleImage, (const std::shared_ptr<EtySimplyPic>& pic, AckCallbacks callbacks),           \
              (pic, std::move(callbacks)))                                                                   \
    OPERATION(dislikeSimpleImage, (const std::shared_ptr<EtySimplyPic>& pic, AckCallbacks callbacks),        \
              (pic, std::move(callbacks)))                                                                   \
    /* App version */                                                                                        \
    OPERATION(getAPPVerson, (RecordCallbacks<EtyGlobalVersonData> callbacks), (std::move(callbacks)))
