/*
 * Turns calls for traffic data into HTTP posts to the server and hands each answer back through
 * the callbacks the caller passed in. A typical method names a path, adds RequestParameters where
 * the server needs them, picks a reader that turns the answer into entities or JSON, and gives all
 * of it to ApiRequest with the callbacks moved in. The callback type tells what comes back: a
 * list, a page, one record, JSON or an acknowledgement. The class declares no fields, so its
 * methods share no state through the object. What one call returns often feeds another, such as a
 * road's name used to ask for its cameras.
 */
#pragma once
#include "api/GetDatasBase.h"

// The HTTP backend: each operation is one request to the traffic-information server through the
// shared client. The operations of each family live in GetDatasAutual<Family>.cpp.
class GetDatasAutual : public GetDatasBase {
public:
    // Cameras, roads and regions
    void getAllRoad(ListCallbacks<EtyRoad> callbacks) override;
    // Only the road's name is sent, so a road built from a name alone is enough. A null road is
    // not dereferenced; the request still goes out, with an empty optional as the name.
    void getCCTVByRoad(const std::shared_ptr<EtyRoad>& road, ListCallbacks<EtyCCTV> callbacks) override;
    void getAllRegion(ListCallbacks<EtyRegion> callbacks) override;
    void getCCTVByRegion(const std::shared_ptr<EtyRegion>& region, ListCallbacks<EtyCCTV> callbacks) override;
    // Completes with JSON, not with an EtyCCTV. Only the id of the camera passed in is read and
    // the camera itself is left unchanged, so the caller has to take what it needs from the
    // record.
    void getCCTVByCCTV(const std::shared_ptr<EtyCCTV>& cctv, JsonCallbacks callbacks) override;
    // Forwards to the overload below with DataNotAList::EmptyList, so a caller of this form cannot
    // tell a "data" that is not a list from a list with nothing in it.
    void fetchAllCamera(ListCallbacks<EtyCCTV> callbacks) override;
    void fetchAllEPolice(ListCallbacks<EtyTrafficEyes> callbacks) override;
    void fetchAllRamp(ListCallbacks<EtyRamp> callbacks) override;
    // The same three choosing what a "data" that is not a list gives; not in the interface.
    void fetchAllCamera(ListCallbacks<EtyCCTV> callbacks, DataNotAList notAList);
    // Giving notAList a default value would make a call with one argument ambiguous with the
    // override above.
    void fetchAllEPolice(ListCallbacks<EtyTrafficEyes> callbacks, DataNotAList notAList);
    void fetchAllRamp(ListCallbacks<EtyRamp> callbacks, DataNotAList notAList);

    // Near-by cameras, roads, events and enforcement cameras
    void getNearCCTVWithPageSize(int pageSize, int pageIndex, int around,
                                 ListCallbacks<EtyCCTV> callbacks) override;
    void getNearCCTV2(ListCallbacks<EtyCCTV> callbacks) override;
    void getNearCCTV2New(ListCallbacks<EtyCCTV> callbacks) override;
    void getNearRoad(ListCallbacks<EtyRoad> callbacks) override;
    void getNearEvent(ListCallbacks<EtyEvent> callbacks) override;
    void getNearDigitalPolice(ListCallbacks<EtyTrafficEyes> callbacks) override;

    // The device's camera routes
    void getAllMyRoute(ListCallbacks<EtyMyRoute> callbacks) override;
    void getRouteCCTVWithRouteName(const std::shared_ptr<EtyMyRoute>& route,
                                   ListCallbacks<EtyCCTV> callbacks) override;
    void getDemoRouteCCTVWithRouteName(const std::shared_ptr<EtyMyRoute>& route,
                                       RequestCallbacks<DemoRouteResult> callbacks) override;
    void addRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, JsonCallbacks callbacks) override;
    void deleteRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, AckCallbacks callbacks) override;
    void editRouteWithRouteEty(const std::shared_ptr<EtyMyRoute>& route, AckCallbacks callbacks) override;

    // Versions of the offline data sets
    void getTrafficEyeFileVerson(RecordCallbacks<EtyVerson> callbacks) override;
    void getCCTVFileVerson(RecordCallbacks<EtyVerson> callbacks) override;
    void getRampsFileVerson(RecordCallbacks<EtyVerson> callbacks) override;
    void getSimPicsFileVerson(RecordCallbacks<EtyVerson> callbacks) override;
    void getSimPicDatasFileVerson(RecordCallbacks<EtyVerson> callbacks) override;
    void getBanklistDataVersion(RecordCallbacks<EtyVerson> callbacks);    // not in the interface
    void getPicRoadRelationVerson(RecordCallbacks<EtyVerson> callbacks);  // not in the interface

    // Diagram base data and live link states
    void getSimPicMaps(ListCallbacks<EtyLocalRenderSimPic> callbacks) override;
    // Gives each link's place on its diagram but no colour. The live states come from the two
    // getCurrentTrafficStatis calls and are matched by linkID, which both readers fill from
    // "PUBID".
    void getSimPicDatas(ListCallbacks<EtyLocalRenderLink> callbacks) override;
    void getPicRoadRelation(ListCallbacks<EtySimPicRoadRelation> callbacks) override;
    // The same three choosing what a "data" that is not a list gives; not in the interface.
    void getSimPicMaps(ListCallbacks<EtyLocalRenderSimPic> callbacks, DataNotAList notAList);
    void getSimPicDatas(ListCallbacks<EtyLocalRenderLink> callbacks, DataNotAList notAList);
    void getPicRoadRelation(ListCallbacks<EtySimPicRoadRelation> callbacks, DataNotAList notAList);
    // Asks for one diagram by its picID. The links that come back have only linkID and statisType
    // filled in, so they are of use for drawing only together with the markers from
    // getSimPicDatas.
    void getCurrentTrafficStatisWithPic(const std::shared_ptr<EtyLocalRenderSimPic>& pic,
                                        ListCallbacks<EtyLocalRenderLink> callbacks) override;
    void getCurrentTrafficStatis(ListCallbacks<EtyLocalRenderLink> callbacks) override;

    // Diagram gallery
    void getAllSimpleImage(ListCallbacks<EtySimplyPic> callbacks) override;
    // Like getCCTVByCCTV, this sends only the id and completes with the last record as JSON; the
    // picture passed in is not updated.
    void getSimpleImageBySimpleImage(const std::shared_ptr<EtySimplyPic>& pic,
                                     JsonCallbacks callbacks) override;

    // Voice search and videos
    void fetchCameraByVioceKeyword(const std::optional<std::string>& keyword,
                                   ListCallbacks<EtyCCTV> callbacks) override;
    void getAskMeReconDataWithText(const std::optional<std::string>& text,
                                   RequestCallbacks<AskMeReconData> callbacks) override;
    void getVideo(ListCallbacks<EtyVideo> callbacks) override;

    // Events and message lists
    void getBroadCastEventCount(JsonCallbacks callbacks) override;
    // These events have only a text and a remark: no id, time or position is read. The text is
    // null-safe, while the remark may be a JSON null.
    void getBroadCastEvent(ListCallbacks<EtyEvent> callbacks) override;
    // Every field is kept as it came, so a reader of these events must be ready for a JSON null in
    // the text, the time and the remark.
    void getTrafficBroadcastEvent(ListCallbacks<EtyEvent> callbacks) override;
    // Posts to the same path as the whole list with a page number added, and reads the picture
    // path as well. The number is passed on unchecked, so zero or a negative page reaches the
    // server.
    void getTrafficBroadcastEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) override;
    // The whole list is the one with ids and positions, so anything placed on a map must be taken
    // from here and not from the pages.
    void getSuddenEvent(ListCallbacks<EtyEvent> callbacks) override;
    // Page items carry text, picture, time and remark but no eventId, so an item cannot be matched
    // by id with the same event from getSuddenEvent.
    void getSuddenEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) override;
    // The eventId is the same text as the content, so two planned works with identical wording
    // share one id. Do not use it as a unique key.
    void getPlanEvent(ListCallbacks<EtyEvent> callbacks) override;
    // The page reading sets neither position nor kind, so these events keep the default kind; only
    // getPlanEvent marks its events as kPlannedWork.
    void getPlanEventByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) override;
    void getTrafficAnnouncement(ListCallbacks<EtyEvent> callbacks) override;
    // Differs from the whole list in the page parameter and in reading "imagepath"; neither form
    // reads a remark.
    void getTrafficAnnouncementByPage(std::int64_t page, PagedCallbacks<EtyEvent> callbacks) override;
    void getCrossTime(ListCallbacks<EtyEvent> callbacks) override;
    void getCrossTimeByPage(std::int64_t page, ListCallbacks<EtyEvent> callbacks) override;
    // The congestion code is replaced by a display text: 302 becomes "前方拥堵", while a code such as
    // 304 becomes an empty text. The original code is not kept in the report.
    void getCarFriendSharedEvents(ListCallbacks<EventReportNearbyEty> callbacks) override;
    // Uses the same reader as the whole list and completes with a plain list, so the caller has to
    // keep track of the page it asked for.
    void getCarFriendSharedEventsByPage(std::int64_t page,
                                        ListCallbacks<EventReportNearbyEty> callbacks) override;

    // News
    void getNewsByPage(std::int64_t page, PagedCallbacks<EtyNews> callbacks) override;
    void getNewsContentByNews(const std::shared_ptr<EtyNews>& news, JsonCallbacks callbacks) override;

    // Home page and launch screen
    void getHomePageImg(JsonCallbacks callbacks) override;

    // Reports and suggestions
    void getDeviceErrorListByPage(std::int64_t page, std::int64_t type, bool isMine,
                                  JsonCallbacks callbacks) override;
    void checkDeviceErrorExistWithEventEty(const std::shared_ptr<EtyReportNew>& report,
                                           AckCallbacks callbacks) override;
    void uploadDeviceErrorNewWithEventEty(const std::shared_ptr<EtyReportNew>& report,
                                          AckCallbacks callbacks) override;
    void uploadCongestionWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                      const std::shared_ptr<EtyUser>& user, AckCallbacks callbacks) override;
    void uploadDeviceErrorWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                       const std::shared_ptr<EtyUser>& user, AckCallbacks callbacks) override;
    void uploadCrashEventWithEventEty(const std::shared_ptr<EventReportNearbyEty>& event,
                                      const std::shared_ptr<EtyUser>& user, AckCallbacks callbacks) override;
    void uploadSuggestionWithContent(const std::optional<std::string>& content,
                                     const std::optional<std::string>& email,
                                     const std::optional<std::string>& client,
                                     AckCallbacks callbacks) override;

    // Push orders
    void fetchAllLink(ListCallbacks<EtyTraffOrder> callbacks) override;
    void fetchLinkOrder(ListCallbacks<EtyTraffOrder> callbacks) override;
    void addLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                       const std::optional<std::string>& clientID,
                                       JsonCallbacks callbacks) override;
    void editLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                        const std::optional<std::string>& clientID,
                                        AckCallbacks callbacks) override;
    void deleteLinkOrderWithEtyTraffOrder(const std::shared_ptr<EtyTraffOrder>& order,
                                          AckCallbacks callbacks) override;

    // Device registration
    void registerDeviceWithDeviceUID(
        const std::optional<std::string>& deviceUID, const std::optional<std::string>& clientID,
        const std::optional<std::string>& appName, const std::optional<std::string>& appVersion,
        const std::optional<std::string>& deviceToken, const std::optional<std::string>& deviceName,
        const std::optional<std::string>& deviceModel, const std::optional<std::string>& deviceVersion,
        const std::optional<std::string>& pushBadge, const std::optional<std::string>& pushAlert,
        const std::optional<std::string>& pushSound, const std::optional<std::string>& development,
        AckCallbacks callbacks) override;
    // Sends only the three identifying values, without the token and push settings of the full
    // registration, and completes with the answer's data rather than an acknowledgement.
    void registerTotalDeviceWithDeviceUID(const std::optional<std::string>& deviceUID,
                                          const std::optional<std::string>& clientID,
                                          const std::optional<std::string>& appName,
                                          JsonCallbacks callbacks) override;
    // Takes the same three values as registerTotalDeviceWithDeviceUID; only the path tells the
    // server which of the two is meant.
    void updateDeviceUserIDWithDeviceUID(const std::optional<std::string>& deviceUID,
                                         const std::optional<std::string>& clientID,
                                         const std::optional<std::string>& appName,
                                         JsonCallbacks callbacks) override;

    // Favourites
    void fetchCCTVLiked(ListCallbacks<EtyCCTV> callbacks) override;
    // Sends the camera's id alone and completes with an acknowledgement, so the updated favourites
    // take another fetchCCTVLiked.
    void likeCCTV(const std::shared_ptr<EtyCCTV>& cctv, AckCallbacks callbacks) override;
    void dislikeCCTV(const std::shared_ptr<EtyCCTV>& cctv, AckCallbacks callbacks) override;
    void getLikedSimpleImage(ListCallbacks<EtySimplyPic> callbacks) override;
    void likeSimpleImage(const std::shared_ptr<EtySimplyPic>& pic, AckCallbacks callbacks) override;
    void dislikeSimpleImage(const std::shared_ptr<EtySimplyPic>& pic, AckCallbacks callbacks) override;
    // The two fetches choosing what a "data" that is not a list gives; not in the interface.
    void fetchCCTVLiked(ListCallbacks<EtyCCTV> callbacks, DataNotAList notAList);
    // Lets a caller that keeps its own copy of the favourites treat an answer without a list
    // differently from a list that is really empty.
    void getLikedSimpleImage(ListCallbacks<EtySimplyPic> callbacks, DataNotAList notAList);

    // App version
    void getAPPVerson(RecordCallbacks<EtyGlobalVersonData> callbacks) override;
};
