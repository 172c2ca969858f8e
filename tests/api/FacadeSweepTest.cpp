// Every facade operation against the sample city: an answer that is OK, answers that are not, and OK
// answers whose data holds nothing right, each ending in exactly one outcome and then finally, and
// the last delivering its family's empty result.
#include "api/GetDatasAutual.h"
#include "api/GlobalDatas.h"
#include "model/EtyBanShiDaDui.h"
#include "model/EtyCCTV.h"
#include "model/EtyGlobalVersonData.h"
#include "model/EtyLocalRenderSimPic.h"
#include "model/EtyModal.h"
#include "model/EtyMyRoute.h"
#include "model/EtyNews.h"
#include "model/EtyRegion.h"
#include "model/EtyReportNew.h"
#include "model/EtyRoad.h"
#include "model/EtyServiceSimPic.h"
#include "model/EtySimplyPic.h"
#include "model/EtyTraffOrder.h"
#include "model/EtyUser.h"
#include "model/EtyVMS.h"
#include "model/EtyVMSRoad.h"
#include "model/EtyVerson.h"
#include "model/EtyWeather.h"
#include "model/EventReportNearbyEty.h"
#include "model/GlobalObjEty.h"
#include "model/QRV_LocationManager.h"
#include "model/ServedCity.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/draw/Image.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>

using platform::Json;
using sampleserver::Answer;
using sampleserver::Fault;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::SampleCityTest;

namespace {

// How an operation reads its answer, which decides the outcome a fault leads to.
enum class Reading {
    Envelope,       // "status" exactly "OK"
    AnyCaseOk,      // "status" "ok" in any letter case
    TrafficText,    // the outside service's own JSON, fetched with a GET
    NothingIsSent,  // an operation without a request behind it
    NeedsARecord,   // "status" exactly "OK" and a first record in the "data" list
    NeedsAnID,      // "status" exactly "OK" and a "data" object that names the new record's id
};

// A check of what an operation completed with (nothing when it did not complete), given the "data"
// and "remain" of the answer.
template <class Result>
using DeliveredCheck = std::function<void(const Result* delivered, const Json& data, const Json& remain)>;

// Rows with different result types fit in one table because both functions take only a
// CallbackLog; the type is bound inside the lambdas that op and ack build. The path is the key
// under which the tests register handlers and faults, and the text the recorded request must
// equal. Several rows can share a path, as both readers of message/fetchNews do, so it does not
// identify a row.
struct Operation {
    const char* path;  // "module/action", or the URL path of a GET
    Reading reading;
    std::function<void(CallbackLog&)> call;
    // What an "OK" answer whose "data" is missing, null or of the wrong kind must deliver.
    std::function<void(const CallbackLog&, const Json& data, const Json& remain)> checkDelivered;
};

// Result is named by the caller and used twice, to make the callbacks the operation gets and to
// read back what they recorded, so the log is read as the type it was filled with. Naming it also
// lets the generic lambdas below convert to DeliveredCheck<Result>; a deduced Result could not be
// found from a lambda.
template <class Result, class Call>
Operation op(const char* path, DeliveredCheck<Result> check, Call call, Reading reading = Reading::Envelope) {
    // Both lambdas capture by value because the Operation lives on in the static table after the
    // parameters here are gone.
    return {path, reading, [call](CallbackLog& log) { call(log.callbacks<Result>()); },
            [check](const CallbackLog& log, const Json& data, const Json& remain) {
                // The test for emptiness comes first because an operation that sends nothing
                // leaves no calls, and front() needs an element. After a failure, or with no
                // calls, the check gets a null pointer, which is a different thing from a
                // completion that delivered an empty value.
                const bool completed = !log.calls().empty() && log.calls().front() == "completed";
                check(completed ? &log.result<Result>() : nullptr, data, remain);
            }};
}

// An acknowledgement completes with nothing, whatever "data" holds.
template <class Call>
Operation ack(const char* path, Call call) {
    // callbacks<void> record no value, so the check is empty and only the outcome is tested. The
    // reading is fixed to Envelope; an acknowledgement that reads its answer in another way could
    // not use this helper as it is.
    return {path, Reading::Envelope, [call](CallbackLog& log) { call(log.callbacks<void>()); },
            [](const CallbackLog&, const Json&, const Json&) {}};
}

// Lists, pages and search results hold no records; a page keeps "remain" as it came.
template <class T>
void expectNoRecords(const SharedRecordList<T>& list, const Json&) {
    // ASSERT_TRUE returns from this function alone when the pointer is null. That keeps the
    // dereference below from being reached, while the sweep still goes on to the next operation.
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
}

// The page must hand on "remain" even when it is of the wrong kind. With the answer "data null",
// for example, "remain" is an empty object, and page.str has to equal that object although the
// list is empty.
template <class T>
void expectNoRecords(const PagedResult<T>& page, const Json& remain) {
    EXPECT_TRUE(page.list.empty());
    EXPECT_EQ(page.str, remain);
}

// The name must stay unset for each answer whose data is not a list. That includes the single
// hostile record, where routename is the key at position 63 and so holds null (63 % 8 = 7).
void expectNoRecords(const DemoRouteResult& route, const Json& remain) {
    expectNoRecords(route.list, remain);
    EXPECT_FALSE(route.routeName);
}

// All three parts must be empty together. In the single hostile record events holds an object and
// mapids the number 1e308, so neither is a list that could yield entries.
void expectNoRecords(const AskMeReconData& found, const Json& remain) {
    EXPECT_TRUE(found.roadNames.empty());
    EXPECT_TRUE(found.mapIds.empty());
    expectNoRecords(found.events, remain);
}

// Chosen for the event counts, whose result is plain Json and matches none of the other overloads.
// Data that is no list must come out as an empty list, not as null or as the data itself.
void expectNoRecords(const Json& categoryCounts, const Json&) {
    EXPECT_EQ(categoryCounts, Json::array());
}

// What the operations deliver for an "OK" answer whose "data" holds nothing they can read.
const auto noRecords = [](const auto* delivered, const Json&, const Json& remain) {
    // The pointer is null when the operation did not complete; the assertion stops the check
    // before it is dereferenced.
    ASSERT_TRUE(delivered);
    // Lookup from this generic lambda finds the overloads declared above it. An overload for a new
    // result type has to stand above as well, because argument-dependent lookup does not search
    // this unnamed namespace.
    expectNoRecords(*delivered, remain);
};
// For rows that must not complete at all. A completion with an empty value would fail here too,
// since the pointer would then not be null.
const auto nothing = [](const auto* delivered, const Json&, const Json&) { EXPECT_FALSE(delivered); };
// The receiver gets an object it can look keys up in, even for null or the text "12abc". A single
// hostile record is also expected to come out as {} and not as itself, which is what sets these
// rows apart from theDataAsItCame.
const auto anEmptyObject = [](const Json* delivered, const Json&, const Json&) {
    ASSERT_TRUE(delivered);
    EXPECT_EQ(*delivered, Json::object());
};
// No conversion is expected: missing data must equal a default Json, null must stay null and
// "12abc" must stay a text.
const auto theDataAsItCame = [](const Json* delivered, const Json& data, const Json&) {
    ASSERT_TRUE(delivered);
    EXPECT_EQ(*delivered, data);
};
// A new record's answer is no answer when it does not name the record: nothing is delivered then.
const auto theDataWhenItNamesTheRecord = [](const Json* delivered, const Json& data, const Json&) {
    // There is no else branch because expectedAfter already settles whether the operation
    // completes. Among the answers that hold no list, only the hostile record gets as far as this
    // comparison: its routeid is "12abc", a text that is not empty.
    if (delivered) {
        EXPECT_EQ(*delivered, data);
    }
};
// None of the texts here has blanks to trim.
const auto theTextOfData = [](const std::optional<std::string>* delivered, const Json& data, const Json&) {
    // The outer pointer tells whether the operation completed, the optional whether there was a
    // text. "12abc" must arrive as that text, while missing data, null or an object must complete
    // with nullopt.
    ASSERT_TRUE(delivered);
    const std::string* text = data.asString();
    EXPECT_EQ(*delivered, text ? std::optional(*text) : std::nullopt);
};
const auto aVersionOnlyFromData = [](const std::shared_ptr<EtyVerson>* delivered, const Json& data,
                                     const Json&) {
    // The version record must exist even when the data is missing; only its field may be unset.
    // Comparing has_value with isPresent works both ways: it catches a version that was lost and
    // one that was made up.
    ASSERT_TRUE(delivered && *delivered);
    EXPECT_EQ((*delivered)->currentVerson.has_value(), data["dataversion"].isPresent());
};
const auto appVersionFieldsOnlyFromData = [](const std::shared_ptr<EtyGlobalVersonData>* delivered,
                                             const Json& data, const Json&) {
    ASSERT_TRUE(delivered && *delivered);
    const EtyGlobalVersonData& version = **delivered;
    // Presence is compared and not the value, because the data may hold the wrong kind. In the
    // hostile record appversion and downloadlink each hold a list (positions 8 and 16, both 0
    // modulo 8), and updesc holds the empty text (69 % 8 = 5).
    EXPECT_EQ(version.appversion.has_value(), data["appversion"].isPresent());
    EXPECT_EQ(version.downloadlink.has_value(), data["downloadlink"].isPresent());
    EXPECT_EQ(version.updesc.has_value(), data["updesc"].isPresent());
};
const auto weatherOnlyFromAnInfoObject = [](const std::shared_ptr<EtyWeather>* delivered, const Json& data,
                                            const Json&) {
    ASSERT_TRUE(delivered);
    // Unlike a version, the weather record itself may be null on completion. The hostile record
    // has weatherinfo at position 73, and 73 % 8 = 1 picks the object {"a": []}, so a record is
    // expected there; for missing data, null or a text the pointer must be null.
    EXPECT_EQ(*delivered != nullptr, data["weatherinfo"].isObject());
};
const auto noPicture = [](const std::shared_ptr<platform::Image>* delivered, const Json&, const Json&) {
    ASSERT_TRUE(delivered);
    // The operation still completes, but with a null picture, so whoever receives it has to test
    // the pointer after a completion too.
    EXPECT_FALSE(*delivered);
};

constexpr platform::Coordinate2D kCentre = ServedCity::kMapCentre;

std::shared_ptr<EtyCCTV> camera() {
    // Longitude goes before latitude here, as in event(), while the coordinate in withLocationFix
    // is filled latitude first. Both arguments are made the same way, so a swap would still
    // compile.
    return EtyCCTV::createNew("人民路", "人民路中山路口", "20102", std::nullopt, std::nullopt,
                              platform::formatFixed6(kCentre.longitude),
                              platform::formatFixed6(kCentre.latitude));
}

std::shared_ptr<EtyMyRoute> route() {
    auto route = EtyMyRoute::createNew("上班", "7");
    // The route carries one camera, so an operation that reads the route's cameras finds an entry
    // and not a null list.
    route->myRouteCCTVEtys = std::make_shared<EtyCCTVList>(EtyCCTVList{camera()});
    return route;
}

std::shared_ptr<EtySimplyPic> diagram() {
    return EtySimplyPic::createNew("老城区路网", "12", std::nullopt, std::nullopt);
}

constexpr const char* kShownPicture = "http://127.0.0.1/gallery/12.jpg";

// The gallery diagram the pager shows, with the address of the picture it loaded; always the same
// record, so a check after a refresh sees what the refresh did to it.
std::shared_ptr<EtyServiceSimPic> shownDiagram() {
    // A check is given the log and the answer but not the arguments of the call. Keeping one
    // record here is what lets theShownPictureKept look at the very object the operation worked
    // on; a new record per call would leave it reading an untouched one.
    static const auto diagram = std::make_shared<EtyServiceSimPic>();
    return diagram;
}

std::shared_ptr<EtyServiceSimPic> showingItsPicture() {
    auto diagram = shownDiagram();
    // Both fields are set again before each call, because an earlier run that completed, such as
    // the one under Fault::None, may have changed the shared record. Without this the check could
    // compare a leftover address.
    diagram->imageid = "12";
    diagram->imagepath = kShownPicture;
    return diagram;
}

// A refresh that fails leaves the shown picture's address alone.
const auto theShownPictureKept = [](const std::shared_ptr<EtyServiceSimPic>* delivered, const Json&,
                                    const Json&) {
    // The row reads as NeedsARecord, so an answer without a list of records must not complete it.
    // The address is compared as well, since a refresh could report failure and still have
    // overwritten the record.
    EXPECT_FALSE(delivered);
    EXPECT_EQ(shownDiagram()->imagepath, kShownPicture);
};

std::shared_ptr<EtyVMS> sign() {
    auto sign = std::make_shared<EtyVMS>();
    sign->poiid = "31";
    return sign;
}

std::shared_ptr<EtyReportNew> report() {
    auto report = std::make_shared<EtyReportNew>();
    report->reportType = "301";
    report->imgStringData = "aGVsbG8=";
    return report;
}

std::shared_ptr<EventReportNearbyEty> event() {
    return EventReportNearbyEty::createReportNearbyEty(Json("人民路"), 302, float(kCentre.longitude),
                                                       float(kCentre.latitude), Json("aGVsbG8="));
}

std::shared_ptr<EtyTraffOrder> order() {
    return EtyTraffOrder::createNew(Json("L1"), Json("人民路"), Json("O1"), Json("08:00"), Json("0"));
}

// The traffic report is sent only after a location fix: one is given for the call and taken back
// after it, with the model's position, so no other test sees it.
template <class Call>
void withLocationFix(Call call) {
    QRV_LocationManager& locator = QRV_LocationManager::sharedInstance();
    EtyModal& modal = EtyModal::sharedModal();
    // Position and flag are read before the fix is delivered; read any later, they could already
    // be the ones that belong to the fix.
    const platform::Coordinate2D position = modal.currentCoor();
    const bool hadPosition = modal.beenGetLocation;
    platform::Location fix;
    fix.coordinate = {kCentre.latitude + 0.5, kCentre.longitude};  // outside every named area: no place name
    // The fix is fed by calling the location callback directly. `call` then runs between it and
    // the failure below, so the operation must read what it needs from the fix before it returns;
    // work put off until later would find the fix taken back.
    locator.didUpdateLocations(locator.locManager(), {fix});
    call();
    // The failure is reported first and the model restored last, so the saved position and flag
    // win over whatever the two location callbacks did to the model.
    locator.didFailWithError(locator.locManager(), platform::LocationError::LocationUnknown);
    modal.setCurrentCoor(position);
    modal.beenGetLocation = hadPosition;
}

// Gives a default-constructed record to operations for which an argument with no field filled in
// is enough.
template <class T>
std::shared_ptr<T> blank() {
    return std::make_shared<T>();
}

using G = GlobalDatas;
const auto kText = std::optional<std::string>("人民路");
// Two of the report rows pass this user and a third passes nullptr, so reports run both with and
// without one. The same object serves each of those calls, unlike the records made by the
// functions above.
const auto kUser = EtyUser::createNewWithFileName("张三", std::nullopt, true, true);

// Every facade operation, in the order of the facade's header. Extend a row's call, not the table's
// shape, when an operation's arguments change.
const std::vector<Operation>& allOperations() {
    // Built on first use and shared by the three sweeps. The lambdas make their arguments when
    // they run, so calls get fresh records, apart from kText, kUser and the shown diagram. A row's
    // position picks its rotating fault, so a row inserted in the middle shifts the faults of the
    // rows after it, and the first sweep asserts the number of rows.
    static const std::vector<Operation> operations = {
        // Cameras, roads and regions
        op<SharedRecordList<EtyRoad>>("poi/fetchCameraRoads", noRecords, [](auto c) { G::getAllRoad(c); }),
        op<SharedRecordList<EtyCCTV>>("poi/fetchCameraByName", noRecords,
                                      [](auto c) { G::getCCTVByRoad(EtyRoad::createNew("人民路"), c); }),
        op<SharedRecordList<EtyRegion>>("poi/fetchCameraRegions", noRecords,
                                        [](auto c) { G::getAllRegion(c); }),
        op<SharedRecordList<EtyCCTV>>("poi/fetchCameraByRegion", noRecords,
                                      [](auto c) { G::getCCTVByRegion(EtyRegion::createNew("老城区"), c); }),
        op<Json>("poi/fetchLatestURLByID", anEmptyObject, [](auto c) { G::getCCTVByCCTV(camera(), c); }),
        op<SharedRecordList<EtyCCTV>>("poi/fetchAllCamera", noRecords, [](auto c) { G::fetchAllCamera(c); }),
        op<SharedRecordList<EtyTrafficEyes>>("poi/fetchDigitalPolice", noRecords,
                                             [](auto c) { G::fetchAllEPolice(c); }),
        op<SharedRecordList<EtyRamp>>("poi/fetchAllRamps", noRecords, [](auto c) { G::fetchAllRamp(c); }),
        op<SharedRecordList<EtyCCTV>>(
            "poi/fetchCameraByNameList", noRecords,
            [](auto c) {
                G::getCCTVByRoadList({EtyRoad::createNew("A"), EtyRoad::createNew("B")}, c);
            }),
        // Near-by
        op<SharedRecordList<EtyCCTV>>("poi/fetchAroundCamera", noRecords,
                                      [](auto c) { G::getNearCCTVWithPageSize(4, 2, 500000000, c); }),
        op<SharedRecordList<EtyCCTV>>("poi/fetchAroundCameraTwelve", noRecords,
                                      [](auto c) { G::getNearCCTV2(c); }),
        op<SharedRecordList<EtyCCTV>>("poi/fetchAroundCameraTwelveNew", noRecords,
                                      [](auto c) { G::getNearCCTV2New(c); }),
        op<SharedRecordList<EtyRoad>>("poi/fetchAroundRoadWithTwelveCamera", noRecords,
                                      [](auto c) { G::getNearRoad(c); }),
        op<SharedRecordList<EtyEvent>>("poi/fetchAroundTenMessage", noRecords,
                                       [](auto c) { G::getNearEvent(c); }),
        op<SharedRecordList<EtyTrafficEyes>>("poi/fetchAroundDigitalPolice", noRecords,
                                             [](auto c) { G::getNearDigitalPolice(c); }),
        // Routes
        op<SharedRecordList<EtyMyRoute>>("userroute/fetchRouteNames", noRecords,
                                         [](auto c) { G::getAllMyRoute(c); }),
        op<SharedRecordList<EtyCCTV>>("userroute/fetchRouteImageByRouteID", noRecords,
                                      [](auto c) { G::getRouteCCTVWithRouteName(route(), c); }),
        op<DemoRouteResult>("userroute/fetchDemoRouteImageByRouteID", noRecords,
                            [](auto c) { G::getDemoRouteCCTVWithRouteName(route(), c); }),
        op<Json>(
            "userroute/addUserRoute", theDataWhenItNamesTheRecord,
            [](auto c) { G::addRouteWithRouteEty(route(), c); }, Reading::NeedsAnID),
        ack("userroute/deleteUserRouteByRouteID", [](auto c) { G::deleteRouteWithRouteEty(route(), c); }),
        ack("userroute/editUserRoute", [](auto c) { G::editRouteWithRouteEty(route(), c); }),
        // Versions
        op<std::shared_ptr<EtyVerson>>("dataversion/getEPoliceDataVersion", aVersionOnlyFromData,
                                       [](auto c) { G::getTrafficEyeFileVerson(c); }),
        op<std::shared_ptr<EtyVerson>>("dataversion/getCameraDataVersion", aVersionOnlyFromData,
                                       [](auto c) { G::getCCTVFileVerson(c); }),
        op<std::shared_ptr<EtyVerson>>("dataversion/getRampDataVersion", aVersionOnlyFromData,
                                       [](auto c) { G::getRampsFileVerson(c); }),
        op<std::shared_ptr<EtyVerson>>("dataversion/getSimpleimageVersion", aVersionOnlyFromData,
                                       [](auto c) { G::getSimPicsFileVerson(c); }),
        op<std::shared_ptr<EtyVerson>>("dataversion/getSimpleimageDataVersion", aVersionOnlyFromData,
                                       [](auto c) { G::getSimPicDatasFileVerson(c); }),
        op<std::shared_ptr<EtyVerson>>("dataversion/getBanklistDataVersion", aVersionOnlyFromData,
                                       [](auto c) { G::getBanklistDataVersion(c); }),
        op<std::shared_ptr<EtyVerson>>("dataversion/getSimpleimagePOIVersion", aVersionOnlyFromData,
                                       [](auto c) { G::getPicRoadRelationVerson(c); }),
        // Diagram base data and live states
        op<SharedRecordList<EtyLocalRenderSimPic>>("simpleimage/fetchSimpleImageNew", noRecords,
                                                   [](auto c) { G::getSimPicMaps(c); }),
        op<SharedRecordList<EtyLocalRenderLink>>("simpleimage/getSimpleImageData", noRecords,
                                                 [](auto c) { G::getSimPicDatas(c); }),
        op<SharedRecordList<EtySimPicRoadRelation>>("poi/fetchSimpleImagePoi", noRecords,
                                                    [](auto c) { G::getPicRoadRelation(c); }),
        op<SharedRecordList<EtyLocalRenderLink>>(
            "simpleimage/getSimpleImageRoadColorById", noRecords,
            [](auto c) { G::getCurrentTrafficStatisWithPic(blank<EtyLocalRenderSimPic>(), c); }),
        op<SharedRecordList<EtyLocalRenderLink>>("simpleimage/getSimpleImageRoadColor", noRecords,
                                                 [](auto c) { G::getCurrentTrafficStatis(c); }),
        // Diagram gallery
        op<SharedRecordList<EtySimplyPic>>("simpleimage/fetchAllSimpleImage", noRecords,
                                           [](auto c) { G::getAllSimpleImage(c); }),
        op<Json>("simpleimage/fetchLatestURLByID", anEmptyObject,
                 [](auto c) { G::getSimpleImageBySimpleImage(diagram(), c); }),
        op<SharedRecordList<EtyServiceSimPic>>("simpleimage/fetchAllSJGTSimpleImage", noRecords,
                                               [](auto c) { G::getServiceSimPic(c); }),
        op<std::shared_ptr<EtyServiceSimPic>>(
            "simpleimage/fetchSJGTLatestURLByID", theShownPictureKept,
            [](auto c) { G::fetchSJGTLatestURLByEty(showingItsPicture(), c); }, Reading::NeedsARecord),
        // Message signs
        op<SharedRecordList<EtyVMSRoad>>("poi/fetchBoardRoads", noRecords, [](auto c) { G::getVMSRoad(c); }),
        op<SharedRecordList<EtyVMS>>("poi/fetchAllBoard", noRecords, [](auto c) { G::getAllVMS(c); }),
        op<SharedRecordList<EtyVMS>>("poi/fetchBoardByRoad", noRecords,
                                     [](auto c) { G::getVMSByRoad(blank<EtyVMSRoad>(), c); }),
        // Voice search and videos
        op<SharedRecordList<EtyCCTV>>("poi/fetchCameraByVioceKeyword", noRecords,
                                      [](auto c) { G::fetchCameraByVioceKeyword(kText, c); }),
        op<AskMeReconData>("poi/fetchInfoByVioceKeyword", noRecords,
                           [](auto c) { G::getAskMeReconDataWithText(kText, c); }),
        op<SharedRecordList<EtyVideo>>("poi/fetchVideo", noRecords, [](auto c) { G::getVideo(c); }),
        // Events and messages
        op<Json>("message/fetchEventCount", noRecords, [](auto c) { G::getBroadCastEventCount(c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchMemos", noRecords,
                                       [](auto c) { G::getBroadCastEvent(c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchRealTraff", noRecords,
                                       [](auto c) { G::getTrafficBroadcastEvent(c); }),
        op<PagedResult<EtyEvent>>("message/fetchRealTraff", noRecords,
                                  [](auto c) { G::getTrafficBroadcastEventByPage(1, c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchEvents", noRecords,
                                       [](auto c) { G::getSuddenEvent(c); }),
        op<PagedResult<EtyEvent>>("message/fetchEvents", noRecords,
                                  [](auto c) { G::getSuddenEventByPage(2, c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchTraffPlan", noRecords,
                                       [](auto c) { G::getPlanEvent(c); }),
        op<PagedResult<EtyEvent>>("message/fetchTraffPlan", noRecords,
                                  [](auto c) { G::getPlanEventByPage(1, c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchNotices", noRecords,
                                       [](auto c) { G::getTrafficAnnouncement(c); }),
        op<PagedResult<EtyEvent>>("message/fetchNotices", noRecords,
                                  [](auto c) { G::getTrafficAnnouncementByPage(1, c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchTraffTime", noRecords,
                                       [](auto c) { G::getCrossTime(c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchTraffTime", noRecords,
                                       [](auto c) { G::getCrossTimeByPage(1, c); }),
        op<SharedRecordList<EventReportNearbyEty>>("userupload/fetchCongestionReport", noRecords,
                                                   [](auto c) { G::getCarFriendSharedEvents(c); }),
        op<SharedRecordList<EventReportNearbyEty>>("userupload/fetchCongestionReport", noRecords,
                                                   [](auto c) { G::getCarFriendSharedEventsByPage(1, c); }),
        // News
        op<PagedResult<EtyNews>>("message/fetchNews", noRecords, [](auto c) { G::getNewsByPage(1, c); }),
        op<Json>("message/fetchNewsContentByID", anEmptyObject,
                 [](auto c) { G::getNewsContentByNews(EtyNews::createNew({}, {}, "9", {}, {}), c); }),
        // Home page
        op<Json>("launchscreen/launchscreenios", theDataAsItCame, [](auto c) { G::getHomePageImg(c); }),
        op<Json>(
            "/GetTrafficText/getTrafficText", nothing, [](auto c) { G::getNearTraffic(c); },
            Reading::TrafficText),
        op<std::optional<std::string>>("launchscreen/launchscreenios", theTextOfData,
                                       [](auto c) { G::getLaunchScreen(c); }),
        op<SharedRecordList<EtyAd>>("message/fetchNews", noRecords, [](auto c) { G::getMainAd(c); }),
        op<std::shared_ptr<EtyWeather>>("weather/fetchWeatherInfo", weatherOnlyFromAnInfoObject,
                                        [](auto c) { G::getMainWeather(c); }),
        // Reports and suggestions
        op<Json>(
            "userupload/none", nothing, [](auto c) { G::getDeviceErrorListByPage(1, 311, true, c); },
            Reading::NothingIsSent),
        ack("userupload/checkExistData", [](auto c) { G::checkDeviceErrorExistWithEventEty(report(), c); }),
        ack("userupload/uploadDeviceErrorNew",
            [](auto c) { G::uploadDeviceErrorNewWithEventEty(report(), c); }),
        ack("userupload/uploadCongestionReport",
            [](auto c) { G::uploadCongestionWithEventEty(event(), kUser, c); }),
        ack("userupload/uploadDeviceError",
            [](auto c) { G::uploadDeviceErrorWithEventEty(event(), nullptr, c); }),
        ack("userupload/uploadTrafficCrash",
            [](auto c) { G::uploadCrashEventWithEventEty(event(), kUser, c); }),
        ack("userupload/uploadSuggestion",
            [](auto c) { G::uploadSuggestionWithContent("路灯坏了", "a@b.cn", std::nullopt, c); }),
        op<SharedRecordList<EtyUserReport>>("poi/fetchUserReport", noRecords,
                                            [](auto c) { G::getAllReport(c); }),
        ack("userupload/uploadDeviceError", [](auto c) { G::uploadDeviceErrorWithReport(report(), c); }),
        ack("userupload/uploadTrafficCrash", [](auto c) { G::uploadTrafficCrashWithReport(report(), c); }),
        ack("userupload/uploadCongestionReport",
            [](auto c) { withLocationFix([&] { G::uploadCongestionReportWithReport(report(), c); }); }),
        // Push orders
        op<SharedRecordList<EtyTraffOrder>>("pushorder/fetchRoadLinks", noRecords,
                                            [](auto c) { G::fetchAllLink(c); }),
        op<SharedRecordList<EtyTraffOrder>>("pushorder/fetchPushOrders", noRecords,
                                            [](auto c) { G::fetchLinkOrder(c); }),
        op<Json>("pushorder/addTrafficPushOrder", theDataAsItCame,
                 [](auto c) { G::addLinkOrderWithEtyTraffOrder(order(), "c1", c); }),
        ack("pushorder/editTrafficPushOrder",
            [](auto c) { G::editLinkOrderWithEtyTraffOrder(order(), std::nullopt, c); }),
        ack("pushorder/deleteTrafficPushOrder",
            [](auto c) { G::deleteLinkOrderWithEtyTraffOrder(order(), c); }),
        // Service places, convenience points and the captcha
        op<SharedRecordList<EtyBanShiDaDui>>("poi/fetchDadui", noRecords, [](auto c) { G::getDaDui(c); }),
        op<SharedRecordList<EtyBanShiZhongDui>>(
            "poi/fetchZhongduiByDadui", noRecords,
            [](auto c) { G::getZhongDuiWithEty(blank<EtyBanShiDaDui>(), c); }),
        op<SharedRecordList<EtyBanShiZhongDui>>("poi/fetchALLZhongdui", noRecords,
                                                [](auto c) { G::getAllZhongDui(c); }),
        op<SharedRecordList<EtyBanShiKuaiPei>>("poi/fetchKuaipei", noRecords,
                                               [](auto c) { G::getKuaiPei(c); }),
        op<SharedRecordList<EtyBanShiJJTC>>("poi/fetchStop", noRecords, [](auto c) { G::getJJTC(c); }),
        op<SharedRecordList<EtyBanShiJJTC>>("poi/fetchHospital", noRecords, [](auto c) { G::getTJYY(c); }),
        op<SharedRecordList<EtyBanShiJJTC>>("poi/fetchJkkc", noRecords, [](auto c) { G::getJKKC(c); }),
        op<SharedRecordList<EtyBanShiJJTC>>("poi/fetchCgs", noRecords, [](auto c) { G::getCGS(c); }),
        op<SharedRecordList<EtyBianmin>>("poi/fetchBianmin", noRecords,
                                         [](auto c) { G::getBianMinWithType(405, c); }),
        op<std::shared_ptr<platform::Image>>(
            "tuoche/fetchCaptchaImage", noPicture, [](auto c) { G::fetchYanZhengMa(c); }, Reading::AnyCaseOk),
        // Device registration
        ack("device/iosPushRegister",
            [](auto c) {
                G::registerDeviceWithDeviceUID("u1", "c1", "畅行交警", "2.0", "t", "n", "iPhone", "7.1", "1",
                                               "1", "1", "0", c);
            }),
        op<Json>("device/iosDeviceRegister", theDataAsItCame,
                 [](auto c) { G::registerTotalDeviceWithDeviceUID("u1", "c1", "a", c); }),
        op<Json>("device/iosUpdateUser", theDataAsItCame,
                 [](auto c) { G::updateDeviceUserIDWithDeviceUID("u1", "c1", "a", c); }),
        op<Json>("device/deviceRegister", theDataAsItCame, [](auto c) { G::registerDeviceNew(c); }),
        // Favourites
        op<SharedRecordList<EtyCCTV>>("poi/fetchCameraLiked", noRecords,
                                      [](auto c) { G::fetchCCTVLiked(c); }),
        ack("poi/likeCamera", [](auto c) { G::likeCCTV(camera(), c); }),
        ack("poi/dislikeCamera", [](auto c) { G::dislikeCCTV(camera(), c); }),
        op<SharedRecordList<EtySimplyPic>>("simpleimage/fetchSimpleImageLiked", noRecords,
                                           [](auto c) { G::getLikedSimpleImage(c); }),
        ack("simpleimage/likeSimpleImage", [](auto c) { G::likeSimpleImage(diagram(), c); }),
        ack("simpleimage/dislikeSimpleImage", [](auto c) { G::dislikeSimpleImage(diagram(), c); }),
        op<SharedRecordList<EtyVMS>>("poi/fetchBoardliked", noRecords, [](auto c) { G::fetchVMSLiked(c); }),
        ack("poi/likeBoard", [](auto c) { G::likeVMS(sign(), c); }),
        ack("poi/dislikeBoard", [](auto c) { G::dislikeVMS(sign(), c); }),
        // App version
        op<std::shared_ptr<EtyGlobalVersonData>>("fetchAppVersion/fetchiPhoneAppVersion",
                                                 appVersionFieldsOnlyFromData,
                                                 [](auto c) { G::getAPPVerson(c); }),
    };
    return operations;
}

// Gives the least answer with which each reading completes, so that a run under Fault::None ends
// in "completed" and the faults have a good answer to spoil. The row that sends nothing gets one
// too, but does not ask for it.
Answer okAnswerFor(const Operation& operation) {
    // Sent raw because this reply has neither a "status" of "OK" nor "data" at its top level.
    // Wrapped in the usual envelope it would count as a failure, as the second expectedAfter below
    // shows.
    if (operation.reading == Reading::TrafficText)
        return Answer::raw(
            200, "application/json",
            R"({"TTResponse":{"Status":200,"Traffic_Info":{"Availability":"1","text":"畅通"}}})");
    // An empty list would be an "OK" without a first record, which this reading takes as a
    // failure.
    if (operation.reading == Reading::NeedsARecord)
        return Answer::ok(Json::array({Json::object({{"imagepath", "http://127.0.0.1/a.jpg"}})}));
    // Any number or text that is not empty would do as the id; an empty text would not name the
    // record.
    if (operation.reading == Reading::NeedsAnID) return Answer::ok(Json::object({{"routeid", "5"}}));
    // Completion under the remaining readings depends on "status" alone, so an empty list is
    // enough.
    return Answer::ok(Json::array());
}

// The faults that take turns over the operations, and where each leads.
constexpr Fault kRotatingFaults[] = {Fault::Refused,       Fault::LowerCaseOk, Fault::ServerError,
                                     Fault::HtmlPage,      Fault::EmptyBody,   Fault::NotJson,
                                     Fault::TruncatedJson, Fault::DataMissing, Fault::DataNull};

// Decides in stages: was a request sent, did a usable reply come back, and does the reading accept
// it. Fault::DataNull, for instance, gives "completed" for Envelope but "failure" for
// NeedsARecord, and Fault::LowerCaseOk completes only AnyCaseOk. Fault::Refused gets past the
// offline test and ends in "failure".
Calls expectedAfter(Fault fault, Reading reading) {
    if (reading == Reading::NothingIsSent) return {};
    // A page of another type is no answer of the server's; broken JSON is an answer without content.
    const bool offline =
        fault == Fault::ServerError || (reading != Reading::TrafficText && fault == Fault::HtmlPage);
    // Returned before the traffic text is singled out below, so a server error is offline for that
    // operation as well. An HTML page is not: there it falls through and becomes a failure.
    if (offline) return {"offline", "finally"};
    const bool dataFault =
        fault == Fault::DataMissing || fault == Fault::DataNull || fault == Fault::DataWrongKind;
    // With the data missing, null or of the wrong kind there is no first record or id to find, so
    // these two readings turn a fault in the data into a failure where the others complete.
    const bool needsData = reading == Reading::NeedsARecord || reading == Reading::NeedsAnID;
    const bool completes = fault == Fault::None || (dataFault && !needsData) ||
                           (fault == Fault::LowerCaseOk && reading == Reading::AnyCaseOk);
    // Has to come before `completes` is used: under Fault::DataNull that flag is true for this
    // reading too, yet the traffic text completes only when no fault is set.
    if (reading == Reading::TrafficText && fault != Fault::None) return {"failure", "finally"};
    return completes ? Calls{"completed", "finally"} : Calls{"failure", "finally"};
}

// Every key the client reads from a record of an answer, for records that hold nothing right.
constexpr const char* kKeysTheClientReads =
    "IMAGEID MESSAGETYPE NUM PUBID ROADCOLOR X Y address appversion boardnum cameranum cameras city "
    "cityid created dataversion downloadlink events eventsubtype featureimage id image image2 image3 "
    "imageid imagename imagepath imagepathfull imagepathsimple imagesmallpath img1 img2 isweekend "
    "latitude longitude mapids messagebody messageid messagepid messagetype modified name newsid "
    "newssimple newstitle now occplace occtime orderid phone poiid poiname policetype postcode ptime "
    "publishtime pushtime region remark reportid roadid roadname routeid routename seq temp1 temp2 "
    "traffic traffictime updesc url video weather weatherinfo x y";

// Values of the kinds a field should never hold, taken in turn.
const std::vector<Json>& hostileValues() {
    // The order matters, since a key's position picks its value. 1e308 fits a double but neither a
    // float nor an integer type, "12abc" only begins like a number, and "" is a text without
    // content. Adding a value changes the modulus, and with it the value of nearly every key and
    // the number of records in the hostile list.
    static const std::vector<Json> values = {Json::array({Json(1), Json("x"), Json::object()}),
                                             Json::object({{"a", Json::array()}}),
                                             Json(true),
                                             Json(1e308),
                                             Json(-7),
                                             Json(""),
                                             Json("12abc"),
                                             Json::null()};
    return values;
}

// A record whose every key holds a hostile value; `turn` shifts the values so records differ.
Json hostileRecord(size_t turn) {
    // The key at position p, counted from 0, gets value number (turn + p) % 8. With turn 0,
    // routeid at position 62 gets number 6, "12abc"; with turn 1 it gets number 7, null.
    Json record = Json::object();
    // Keys are split at blanks. Each piece of the literal but the last therefore ends in a blank;
    // without it the last key of one piece and the first of the next would fuse into a single key.
    std::istringstream keys(kKeysTheClientReads);
    for (std::string key; keys >> key; ++turn)
        record.set(key, hostileValues()[turn % hostileValues().size()]);
    return record;
}

// Keeps what the server sends together with what the checks compare against. listsRecords is used
// twice: it tells whether NeedsARecord can complete, and it switches checkDelivered off for the
// list of records.
struct HostileAnswer {
    const char* what;
    Json data;
    Json remain;
    bool listsRecords;  // "data" is a list of records, so an operation that needs one finds it
    // Built from the same data and remain that checkDelivered later receives, so what is sent and
    // what is expected cannot drift apart.
    Answer answer() const { return Answer::okPaged(data, remain); }
};

// "OK" answers whose "data" is missing, null, of the wrong kind or full of values of the wrong kind;
// the paged lists' "remain" is hostile too. The list holds one record per turn, so every key meets
// every hostile value.
std::vector<HostileAnswer> hostileOkAnswers() {
    Json records = Json::array();
    // One record for each value, so the turns run from 0 to 7. IMAGEID, the first key, holds the
    // list in record 0, the object in record 1 and null in record 7; the other keys go round the
    // same eight values from another start.
    for (size_t turn = 0; turn < hostileValues().size(); ++turn) records.push(hostileRecord(turn));
    // A default Json stands for data that is absent, as opposed to Json::null(). The last entry is
    // marked false although it is a record: it is a bare object, so an operation looking for a
    // first record in a list finds none.
    return {{"data missing", Json(), Json::array(), false},
            {"data null", Json::null(), Json::object(), false},
            {"data a text", Json("12abc"), Json(1e308), false},
            {"data a list of hostile records", records, Json("12abc"), true},
            {"data a hostile record", hostileRecord(0), Json(-7), false}};
}

// An "OK" answer completes whatever its data holds, unless the operation reads another service's
// answer or needs a record the answer does not list.
Calls expectedAfter(const HostileAnswer& hostile, Reading reading) {
    if (reading == Reading::NothingIsSent) return {};
    // Looked up whatever kind the data is. Only the single hostile record yields an id, "12abc";
    // the list of records yields none, because the id is sought on the data itself and not in its
    // entries.
    const Json& id = hostile.data["routeid"];
    const bool namesAnID = id.isNumber() || (id.isString() && !id.asString()->empty());
    // The traffic text fails on all five answers, since they are envelopes. NeedsARecord completes
    // only with the list of records, and NeedsAnID only with the single hostile record.
    const bool fails = reading == Reading::TrafficText ||
                       (reading == Reading::NeedsARecord && !hostile.listsRecords) ||
                       (reading == Reading::NeedsAnID && !namesAnID);
    return fails ? Calls{"failure", "finally"} : Calls{"completed", "finally"};
}

// Gives the sweeps one way to run a row. GoogleTest makes a new fixture object for each test, so
// what carries over between them is static state such as the table and the shown diagram.
class FacadeSweep : public SampleCityTest {
protected:
    // Calls the operation and runs the main thread until finally, then until the network is quiet, by
    // when a second callback or a request of an operation that sends nothing would have come.
    CallbackLog run(const Operation& operation) {
        CallbackLog log;
        operation.call(log);
        // An operation that sends nothing also calls nothing back, so waiting for its end could
        // not succeed; for it, only the quiet wait below applies.
        if (operation.reading != Reading::NothingIsSent) {
            // EXPECT is used because the ASSERT macros need a function that returns void. A run
            // that did not end still returns its log, and the caller's comparison of the calls
            // then fails as well.
            EXPECT_TRUE(log.waitForEnd()) << operation.path;
        }
        EXPECT_TRUE(testsupport::waitUntilQuiet()) << operation.path;
        return log;
    }
};

}  // namespace

TEST_F(FacadeSweep, EveryOperationEndsOnceWhateverTheServerAnswers) {
    // Guards against rows dropped or added unnoticed; the number has to change along with the
    // table.
    ASSERT_EQ(allOperations().size(), 104u);
    platform::UserDefaults::standard().setString("totaldeviceid", "9");
    size_t turn = 0;
    for (const Operation& operation : allOperations()) {
        // The handler keeps its own copy of the answer, since it is called after this expression
        // has ended. It is registered again for each row because rows that share a path may need
        // different answers.
        server().handle(operation.path, [answer = okAnswerFor(operation)](const auto&) { return answer; });
        // Each operation runs three times, and turn++ is evaluated once per operation, so row n
        // gets rotating fault n % 9. The traffic text is row 60, counted from 0: 60 % 9 = 6 gives
        // Fault::TruncatedJson, and its three runs end in completed, failure and failure. Over 104
        // rows each rotating fault is used 11 or 12 times.
        for (Fault fault :
             {Fault::None, Fault::DataWrongKind, kRotatingFaults[turn++ % std::size(kRotatingFaults)]}) {
            // The fault is set for the path and not for the row, so each row begins with
            // Fault::None before its own faults follow.
            server().setFault(operation.path, fault);
            const CallbackLog log = run(operation);
            // The whole sequence is compared, so a second callback, a missing finally or a wrong
            // order fails just like a wrong outcome.
            EXPECT_EQ(log.calls(), expectedAfter(fault, operation.reading))
                << operation.path << " under fault " << static_cast<int>(fault);
            EXPECT_TRUE(log.allOnMainThread()) << operation.path;
        }
    }
}

// Where "data" is no list of records, each operation also delivers what its family gives for a "data"
// that is missing, null or of the wrong kind.
TEST_F(FacadeSweep, EveryOperationEndsOnceWithItsEmptyResultWhenAnOkAnswerHoldsNothingRight) {
    platform::UserDefaults::standard().setString("totaldeviceid", "9");
    // Five answers over 104 rows make 520 runs. No fault is set here: the trouble lies in the
    // content of an answer that arrives intact.
    for (const HostileAnswer& hostile : hostileOkAnswers()) {
        for (const Operation& operation : allOperations()) {
            // The checks run in shared helpers whose messages name neither the operation nor the
            // answer; the trace adds both to any failure inside this scope.
            SCOPED_TRACE(std::string(operation.path) + " with " + hostile.what);
            server().handle(operation.path, [answer = hostile.answer()](const auto&) { return answer; });
            const CallbackLog log = run(operation);
            EXPECT_EQ(log.calls(), expectedAfter(hostile, operation.reading));
            EXPECT_TRUE(log.allOnMainThread());
            EXPECT_TRUE(log.msg().isAbsent());  // "OK" is no refusal, so a failure has no message to pass
            // With the list of records an operation may rightly deliver entries, so only its
            // outcome is checked. In the other cases a failed assertion inside the check returns
            // from the check alone, and the loop carries on.
            if (!hostile.listsRecords) operation.checkDelivered(log, hostile.data, hostile.remain);
        }
    }
}

// Registers no answers of its own, because the path does not depend on how the operation ends;
// only the recorded requests are looked at.
TEST_F(FacadeSweep, EachOperationPostsToItsOwnPath) {
    platform::UserDefaults::standard().setString("totaldeviceid", "9");
    for (const Operation& operation : allOperations()) {
        // Cleared for each row so that the count below covers this operation alone. run returns
        // only after the network is quiet, so a late second request would be counted too.
        server().clearRequests();
        run(operation);
        const auto sent = server().requests();
        if (operation.reading == Reading::NothingIsSent) {
            EXPECT_TRUE(sent.empty()) << operation.path;
            continue;
        }
        // ASSERT ends the whole test here, because front() on the next line needs a request to
        // look at.
        ASSERT_EQ(sent.size(), 1u) << operation.path;
        EXPECT_EQ(sent.front().path, operation.path);
    }
}

TEST_F(FacadeSweep, TheRegistryHandsOutTheHttpBackendEveryTime) {
    GetDatasBase& backend = GlobalObjEty::sharedDataGetMethos();
    EXPECT_EQ(&backend, &GlobalObjEty::sharedDataGetMethos());
    // Addresses are compared, so this tests that it is the same object and not merely an equal
    // one. The cast turns the second address into a pointer to the base type, as the first one is.
    EXPECT_EQ(&backend, static_cast<GetDatasBase*>(&GlobalObjEty::sharedDatasActual()));
}

// Tries one operation that delivers a result and one that only acknowledges, directly on the base
// class.
TEST_F(FacadeSweep, TheBareInterfaceSendsNothingAndNeverCallsBack) {
    GetDatasBase bare;
    CallbackLog log;
    bare.getAllRoad(log.callbacks<SharedRecordList<EtyRoad>>());
    bare.likeCCTV(camera(), log.callbacks<void>());
    // Nothing is expected to arrive, so there is no end to wait for. Without the quiet wait the
    // two checks below would pass even if a callback or request were still on its way.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(log.calls().empty());
    EXPECT_TRUE(server().requests().empty());
}
