// Every facade operation against the sample city: an answer that is OK, answers that are not, and OK
// answers whose data holds nothing right, each ending in exactly one outcome and then finally.
#include "api/GetDatasAutual.h"
#include "api/GlobalDatas.h"
#include "model/EtyBanShiDaDui.h"
#include "model/EtyCCTV.h"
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
#include "model/EventReportNearbyEty.h"
#include "model/GlobalObjEty.h"
#include "model/QRV_LocationManager.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Image.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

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
};

struct Operation {
    const char* path;  // "module/action", or the URL path of a GET
    Reading reading;
    std::function<void(CallbackLog&)> call;
};

template <class Result, class Call>
Operation op(const char* path, Call call, Reading reading = Reading::Envelope) {
    return {path, reading, [call](CallbackLog& log) { call(log.callbacks<Result>()); }};
}

std::shared_ptr<EtyCCTV> camera() {
    return EtyCCTV::createNew("民族大道", "民族大道与古城路口", "101", std::nullopt, std::nullopt, "108.3",
                              "22.8");
}

std::shared_ptr<EtyMyRoute> route() {
    auto route = EtyMyRoute::createNew("上班", "7");
    route->myRouteCCTVEtys = std::make_shared<EtyCCTVList>(EtyCCTVList{camera()});
    return route;
}

std::shared_ptr<EtySimplyPic> diagram() {
    return EtySimplyPic::createNew("青秀区", "5", std::nullopt, std::nullopt);
}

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
    return EventReportNearbyEty::createReportNearbyEty(Json("民族大道"), 302, 108.3f, 22.8f,
                                                       Json("aGVsbG8="));
}

std::shared_ptr<EtyTraffOrder> order() {
    return EtyTraffOrder::createNew(Json("L1"), Json("民族大道"), Json("O1"), Json("08:00"), Json("0"));
}

// The traffic report is sent only after a location fix: one is given for the call and taken back
// after it, with the model's position, so no other test sees it.
template <class Call>
void withLocationFix(Call call) {
    QRV_LocationManager& locator = QRV_LocationManager::sharedInstance();
    EtyModal& modal = EtyModal::sharedModal();
    const platform::Coordinate2D position = modal.currentCoor();
    const bool hadPosition = modal.beenGetLocation;
    platform::Location fix;
    fix.coordinate = {30.4, 118.4};  // outside every named area, so no place name follows
    locator.didUpdateLocations(locator.locManager(), {fix});
    call();
    locator.didFailWithError(locator.locManager(), platform::LocationError::LocationUnknown);
    modal.setCurrentCoor(position);
    modal.beenGetLocation = hadPosition;
}

template <class T>
std::shared_ptr<T> blank() {
    return std::make_shared<T>();
}

using G = GlobalDatas;
const auto kText = std::optional<std::string>("民族大道路");
const auto kUser = EtyUser::createNewWithFileName("张三", std::nullopt, true, true);

// Every facade operation, in the order of the facade's header. Extend a row's call, not the table's
// shape, when an operation's arguments change.
const std::vector<Operation>& allOperations() {
    static const std::vector<Operation> operations = {
        // Cameras, roads and regions
        op<SharedRecordList<EtyRoad>>("poi/fetchCameraRoads", [](auto c) { G::getAllRoad(c); }),
        op<SharedRecordList<EtyCCTV>>("poi/fetchCameraByName",
                                      [](auto c) { G::getCCTVByRoad(EtyRoad::createNew("民族大道"), c); }),
        op<SharedRecordList<EtyRegion>>("poi/fetchCameraRegions", [](auto c) { G::getAllRegion(c); }),
        op<SharedRecordList<EtyCCTV>>("poi/fetchCameraByRegion",
                                      [](auto c) { G::getCCTVByRegion(EtyRegion::createNew("青秀区"), c); }),
        op<Json>("poi/fetchLatestURLByID", [](auto c) { G::getCCTVByCCTV(camera(), c); }),
        op<SharedRecordList<EtyCCTV>>("poi/fetchAllCamera", [](auto c) { G::fetchAllCamera(c); }),
        op<SharedRecordList<EtyTrafficEyes>>("poi/fetchDigitalPolice", [](auto c) { G::fetchAllEPolice(c); }),
        op<SharedRecordList<EtyRamp>>("poi/fetchAllRamps", [](auto c) { G::fetchAllRamp(c); }),
        op<SharedRecordList<EtyCCTV>>(
            "poi/fetchCameraByNameList",
            [](auto c) {
                G::getCCTVByRoadList({EtyRoad::createNew("A"), EtyRoad::createNew("B")}, c);
            }),
        // Near-by
        op<SharedRecordList<EtyCCTV>>("poi/fetchAroundCamera",
                                      [](auto c) { G::getNearCCTVWithPageSize(4, 2, 500000000, c); }),
        op<SharedRecordList<EtyCCTV>>("poi/fetchAroundCameraTwelve", [](auto c) { G::getNearCCTV2(c); }),
        op<SharedRecordList<EtyCCTV>>("poi/fetchAroundCameraTwelveNew",
                                      [](auto c) { G::getNearCCTV2New(c); }),
        op<SharedRecordList<EtyRoad>>("poi/fetchAroundRoadWithTwelveCamera",
                                      [](auto c) { G::getNearRoad(c); }),
        op<SharedRecordList<EtyEvent>>("poi/fetchAroundTenMessage", [](auto c) { G::getNearEvent(c); }),
        op<SharedRecordList<EtyTrafficEyes>>("poi/fetchAroundDigitalPolice",
                                             [](auto c) { G::getNearDigitalPolice(c); }),
        // Routes
        op<SharedRecordList<EtyMyRoute>>("userroute/fetchRouteNames", [](auto c) { G::getAllMyRoute(c); }),
        op<SharedRecordList<EtyCCTV>>("userroute/fetchRouteImageByRouteID",
                                      [](auto c) { G::getRouteCCTVWithRouteName(route(), c); }),
        op<DemoRouteResult>("userroute/fetchDemoRouteImageByRouteID",
                            [](auto c) { G::getDemoRouteCCTVWithRouteName(route(), c); }),
        op<Json>("userroute/addUserRoute", [](auto c) { G::addRouteWithRouteEty(route(), c); }),
        op<void>("userroute/deleteUserRouteByRouteID",
                 [](auto c) { G::deleteRouteWithRouteEty(route(), c); }),
        op<void>("userroute/editUserRoute", [](auto c) { G::editRouteWithRouteEty(route(), c); }),
        // Versions
        op<std::shared_ptr<EtyVerson>>("dataversion/getEPoliceDataVersion",
                                       [](auto c) { G::getTrafficEyeFileVerson(c); }),
        op<std::shared_ptr<EtyVerson>>("dataversion/getCameraDataVersion",
                                       [](auto c) { G::getCCTVFileVerson(c); }),
        op<std::shared_ptr<EtyVerson>>("dataversion/getRampDataVersion",
                                       [](auto c) { G::getRampsFileVerson(c); }),
        op<std::shared_ptr<EtyVerson>>("dataversion/getSimpleimageVersion",
                                       [](auto c) { G::getSimPicsFileVerson(c); }),
        op<std::shared_ptr<EtyVerson>>("dataversion/getSimpleimageDataVersion",
                                       [](auto c) { G::getSimPicDatasFileVerson(c); }),
        op<std::shared_ptr<EtyVerson>>("dataversion/getBanklistDataVersion",
                                       [](auto c) { G::getBanklistDataVersion(c); }),
        op<std::shared_ptr<EtyVerson>>("dataversion/getSimpleimagePOIVersion",
                                       [](auto c) { G::getPicRoadRelationVerson(c); }),
        // Diagram base data and live states
        op<SharedRecordList<EtyLocalRenderSimPic>>("simpleimage/fetchSimpleImageNew",
                                                   [](auto c) { G::getSimPicMaps(c); }),
        op<SharedRecordList<EtyLocalRenderLink>>("simpleimage/getSimpleImageData",
                                                 [](auto c) { G::getSimPicDatas(c); }),
        op<SharedRecordList<EtySimPicRoadRelation>>("poi/fetchSimpleImagePoi",
                                                    [](auto c) { G::getPicRoadRelation(c); }),
        op<SharedRecordList<EtyLocalRenderLink>>(
            "simpleimage/getSimpleImageRoadColorById",
            [](auto c) { G::getCurrentTrafficStatisWithPic(blank<EtyLocalRenderSimPic>(), c); }),
        op<SharedRecordList<EtyLocalRenderLink>>("simpleimage/getSimpleImageRoadColor",
                                                 [](auto c) { G::getCurrentTrafficStatis(c); }),
        // Diagram gallery
        op<SharedRecordList<EtySimplyPic>>("simpleimage/fetchAllSimpleImage",
                                           [](auto c) { G::getAllSimpleImage(c); }),
        op<Json>("simpleimage/fetchLatestURLByID",
                 [](auto c) { G::getSimpleImageBySimpleImage(diagram(), c); }),
        op<SharedRecordList<EtyServiceSimPic>>("simpleimage/fetchAllSJGTSimpleImage",
                                               [](auto c) { G::getServiceSimPic(c); }),
        op<std::shared_ptr<EtyServiceSimPic>>(
            "simpleimage/fetchSJGTLatestURLByID",
            [](auto c) { G::fetchSJGTLatestURLByEty(blank<EtyServiceSimPic>(), c); }, Reading::NeedsARecord),
        // Message signs
        op<SharedRecordList<EtyVMSRoad>>("poi/fetchBoardRoads", [](auto c) { G::getVMSRoad(c); }),
        op<SharedRecordList<EtyVMS>>("poi/fetchAllBoard", [](auto c) { G::getAllVMS(c); }),
        op<SharedRecordList<EtyVMS>>("poi/fetchBoardByRoad",
                                     [](auto c) { G::getVMSByRoad(blank<EtyVMSRoad>(), c); }),
        // Voice search and videos
        op<SharedRecordList<EtyCCTV>>("poi/fetchCameraByVioceKeyword",
                                      [](auto c) { G::fetchCameraByVioceKeyword(kText, c); }),
        op<AskMeReconData>("poi/fetchInfoByVioceKeyword",
                           [](auto c) { G::getAskMeReconDataWithText(kText, c); }),
        op<SharedRecordList<EtyVideo>>("poi/fetchVideo", [](auto c) { G::getVideo(c); }),
        // Events and messages
        op<Json>("message/fetchEventCount", [](auto c) { G::getBroadCastEventCount(c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchMemos", [](auto c) { G::getBroadCastEvent(c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchRealTraff",
                                       [](auto c) { G::getTrafficBroadcastEvent(c); }),
        op<PagedResult<EtyEvent>>("message/fetchRealTraff",
                                  [](auto c) { G::getTrafficBroadcastEventByPage(1, c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchEvents", [](auto c) { G::getSuddenEvent(c); }),
        op<PagedResult<EtyEvent>>("message/fetchEvents", [](auto c) { G::getSuddenEventByPage(2, c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchTraffPlan", [](auto c) { G::getPlanEvent(c); }),
        op<PagedResult<EtyEvent>>("message/fetchTraffPlan", [](auto c) { G::getPlanEventByPage(1, c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchNotices", [](auto c) { G::getTrafficAnnouncement(c); }),
        op<PagedResult<EtyEvent>>("message/fetchNotices",
                                  [](auto c) { G::getTrafficAnnouncementByPage(1, c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchTraffTime", [](auto c) { G::getCrossTime(c); }),
        op<SharedRecordList<EtyEvent>>("message/fetchTraffTime", [](auto c) { G::getCrossTimeByPage(1, c); }),
        op<SharedRecordList<EventReportNearbyEty>>("userupload/fetchCongestionReport",
                                                   [](auto c) { G::getCarFriendSharedEvents(c); }),
        op<SharedRecordList<EventReportNearbyEty>>("userupload/fetchCongestionReport",
                                                   [](auto c) { G::getCarFriendSharedEventsByPage(1, c); }),
        // News
        op<PagedResult<EtyNews>>("message/fetchNews", [](auto c) { G::getNewsByPage(1, c); }),
        op<Json>("message/fetchNewsContentByID",
                 [](auto c) { G::getNewsContentByNews(EtyNews::createNew({}, {}, "9", {}, {}), c); }),
        // Home page
        op<Json>("launchscreen/launchscreenios", [](auto c) { G::getHomePageImg(c); }),
        op<Json>(
            "/GetTrafficText/getTrafficText", [](auto c) { G::getNearTraffic(c); }, Reading::TrafficText),
        op<std::optional<std::string>>("launchscreen/launchscreenios", [](auto c) { G::getLaunchScreen(c); }),
        op<SharedRecordList<EtyAd>>("message/fetchNews", [](auto c) { G::getMainAd(c); }),
        op<std::shared_ptr<EtyWeather>>("weather/fetchWeatherInfo", [](auto c) { G::getMainWeather(c); }),
        // Reports and suggestions
        op<Json>(
            "userupload/none", [](auto c) { G::getDeviceErrorListByPage(1, 311, true, c); },
            Reading::NothingIsSent),
        op<void>("userupload/checkExistData",
                 [](auto c) { G::checkDeviceErrorExistWithEventEty(report(), c); }),
        op<void>("userupload/uploadDeviceErrorNew",
                 [](auto c) { G::uploadDeviceErrorNewWithEventEty(report(), c); }),
        op<void>("userupload/uploadCongestionReport",
                 [](auto c) { G::uploadCongestionWithEventEty(event(), kUser, c); }),
        op<void>("userupload/uploadDeviceError",
                 [](auto c) { G::uploadDeviceErrorWithEventEty(event(), nullptr, c); }),
        op<void>("userupload/uploadTrafficCrash",
                 [](auto c) { G::uploadCrashEventWithEventEty(event(), kUser, c); }),
        op<void>("userupload/uploadSuggestion",
                 [](auto c) { G::uploadSuggestionWithContent("路灯坏了", "a@b.cn", std::nullopt, c); }),
        op<SharedRecordList<EtyUserReport>>("poi/fetchUserReport", [](auto c) { G::getAllReport(c); }),
        op<void>("userupload/uploadDeviceError", [](auto c) { G::uploadDeviceErrorWithReport(report(), c); }),
        op<void>("userupload/uploadTrafficCrash",
                 [](auto c) { G::uploadTrafficCrashWithReport(report(), c); }),
        op<void>("userupload/uploadCongestionReport",
                 [](auto c) { withLocationFix([&] { G::uploadCongestionReportWithReport(report(), c); }); }),
        // Push orders
        op<SharedRecordList<EtyTraffOrder>>("pushorder/fetchRoadLinks", [](auto c) { G::fetchAllLink(c); }),
        op<SharedRecordList<EtyTraffOrder>>("pushorder/fetchPushOrders",
                                            [](auto c) { G::fetchLinkOrder(c); }),
        op<Json>("pushorder/addTrafficPushOrder",
                 [](auto c) { G::addLinkOrderWithEtyTraffOrder(order(), "c1", c); }),
        op<void>("pushorder/editTrafficPushOrder",
                 [](auto c) { G::editLinkOrderWithEtyTraffOrder(order(), std::nullopt, c); }),
        op<void>("pushorder/deleteTrafficPushOrder",
                 [](auto c) { G::deleteLinkOrderWithEtyTraffOrder(order(), c); }),
        // Service places, convenience points and the captcha
        op<SharedRecordList<EtyBanShiDaDui>>("poi/fetchDadui", [](auto c) { G::getDaDui(c); }),
        op<SharedRecordList<EtyBanShiZhongDui>>(
            "poi/fetchZhongduiByDadui", [](auto c) { G::getZhongDuiWithEty(blank<EtyBanShiDaDui>(), c); }),
        op<SharedRecordList<EtyBanShiZhongDui>>("poi/fetchALLZhongdui", [](auto c) { G::getAllZhongDui(c); }),
        op<SharedRecordList<EtyBanShiKuaiPei>>("poi/fetchKuaipei", [](auto c) { G::getKuaiPei(c); }),
        op<SharedRecordList<EtyBanShiJJTC>>("poi/fetchStop", [](auto c) { G::getJJTC(c); }),
        op<SharedRecordList<EtyBanShiJJTC>>("poi/fetchHospital", [](auto c) { G::getTJYY(c); }),
        op<SharedRecordList<EtyBanShiJJTC>>("poi/fetchJkkc", [](auto c) { G::getJKKC(c); }),
        op<SharedRecordList<EtyBanShiJJTC>>("poi/fetchCgs", [](auto c) { G::getCGS(c); }),
        op<SharedRecordList<EtyBianmin>>("poi/fetchBianmin", [](auto c) { G::getBianMinWithType(405, c); }),
        op<std::shared_ptr<platform::Image>>(
            "tuoche/fetchCaptchaImage", [](auto c) { G::fetchYanZhengMa(c); }, Reading::AnyCaseOk),
        // Device registration
        op<void>("device/iosPushRegister",
                 [](auto c) {
                     G::registerDeviceWithDeviceUID("u1", "c1", "畅行交警", "2.0", "t", "n", "iPhone", "7.1",
                                                    "1", "1", "1", "0", c);
                 }),
        op<Json>("device/iosDeviceRegister",
                 [](auto c) { G::registerTotalDeviceWithDeviceUID("u1", "c1", "a", c); }),
        op<Json>("device/iosUpdateUser",
                 [](auto c) { G::updateDeviceUserIDWithDeviceUID("u1", "c1", "a", c); }),
        op<Json>("device/deviceRegister", [](auto c) { G::registerDeviceNew(c); }),
        // Favourites
        op<SharedRecordList<EtyCCTV>>("poi/fetchCameraLiked", [](auto c) { G::fetchCCTVLiked(c); }),
        op<void>("poi/likeCamera", [](auto c) { G::likeCCTV(camera(), c); }),
        op<void>("poi/dislikeCamera", [](auto c) { G::dislikeCCTV(camera(), c); }),
        op<SharedRecordList<EtySimplyPic>>("simpleimage/fetchSimpleImageLiked",
                                           [](auto c) { G::getLikedSimpleImage(c); }),
        op<void>("simpleimage/likeSimpleImage", [](auto c) { G::likeSimpleImage(diagram(), c); }),
        op<void>("simpleimage/dislikeSimpleImage", [](auto c) { G::dislikeSimpleImage(diagram(), c); }),
        op<SharedRecordList<EtyVMS>>("poi/fetchBoardliked", [](auto c) { G::fetchVMSLiked(c); }),
        op<void>("poi/likeBoard", [](auto c) { G::likeVMS(sign(), c); }),
        op<void>("poi/dislikeBoard", [](auto c) { G::dislikeVMS(sign(), c); }),
        // App version
        op<std::shared_ptr<EtyGlobalVersonData>>("fetchAppVersion/fetchiPhoneAppVersion",
                                                 [](auto c) { G::getAPPVerson(c); }),
    };
    return operations;
}

Answer okAnswerFor(const Operation& operation) {
    if (operation.reading == Reading::TrafficText)
        return Answer::raw(
            200, "application/json",
            R"({"TTResponse":{"Status":200,"Traffic_Info":{"Availability":"1","text":"畅通"}}})");
    if (operation.reading == Reading::NeedsARecord)
        return Answer::ok(Json::array({Json::object({{"imagepath", "http://127.0.0.1/a.jpg"}})}));
    return Answer::ok(Json::array());
}

// The faults that take turns over the operations, and where each leads.
constexpr Fault kRotatingFaults[] = {Fault::Refused,       Fault::LowerCaseOk, Fault::ServerError,
                                     Fault::HtmlPage,      Fault::EmptyBody,   Fault::NotJson,
                                     Fault::TruncatedJson, Fault::DataMissing, Fault::DataNull};

Calls expectedAfter(Fault fault, Reading reading) {
    if (reading == Reading::NothingIsSent) return {};
    const bool offline =
        fault == Fault::ServerError ||
        (reading != Reading::TrafficText &&
         (fault == Fault::HtmlPage || fault == Fault::NotJson || fault == Fault::TruncatedJson));
    if (offline) return {"offline", "finally"};
    const bool dataFault =
        fault == Fault::DataMissing || fault == Fault::DataNull || fault == Fault::DataWrongKind;
    const bool completes = fault == Fault::None || (dataFault && reading != Reading::NeedsARecord) ||
                           (fault == Fault::LowerCaseOk && reading == Reading::AnyCaseOk);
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
    Json record = Json::object();
    std::istringstream keys(kKeysTheClientReads);
    for (std::string key; keys >> key; ++turn)
        record.set(key, hostileValues()[turn % hostileValues().size()]);
    return record;
}

struct HostileAnswer {
    const char* what;
    Answer answer;
    bool listsRecords;  // "data" is a list of records, so an operation that needs one finds it
};

// "OK" answers whose "data" is missing, null, of the wrong kind or full of values of the wrong kind;
// the paged lists' "remain" is hostile too. The list holds one record per turn, so every key meets
// every hostile value.
std::vector<HostileAnswer> hostileOkAnswers() {
    Json records = Json::array();
    for (size_t turn = 0; turn < hostileValues().size(); ++turn) records.push(hostileRecord(turn));
    return {{"data missing", Answer::okPaged(Json(), Json::array()), false},
            {"data null", Answer::okPaged(Json::null(), Json::object()), false},
            {"data a text", Answer::okPaged(Json("12abc"), Json(1e308)), false},
            {"data a list of hostile records", Answer::okPaged(records, Json("12abc")), true},
            {"data a hostile record", Answer::okPaged(hostileRecord(0), Json(-7)), false}};
}

// An "OK" answer completes whatever its data holds, unless the operation reads another service's
// answer or needs a record the answer does not list.
Calls expectedAfter(const HostileAnswer& hostile, Reading reading) {
    if (reading == Reading::NothingIsSent) return {};
    const bool fails =
        reading == Reading::TrafficText || (reading == Reading::NeedsARecord && !hostile.listsRecords);
    return fails ? Calls{"failure", "finally"} : Calls{"completed", "finally"};
}

class FacadeSweep : public SampleCityTest {
protected:
    // Calls the operation and runs the main thread until finally, or briefly when nothing will come.
    CallbackLog run(const Operation& operation) {
        CallbackLog log;
        operation.call(log);
        if (operation.reading == Reading::NothingIsSent) {
            platform::RunLoop::main().runUntilIdle();
        } else {
            EXPECT_TRUE(log.waitForEnd()) << operation.path;
        }
        platform::RunLoop::main().runUntilIdle();
        return log;
    }
};

}  // namespace

TEST_F(FacadeSweep, EveryOperationEndsOnceWhateverTheServerAnswers) {
    ASSERT_EQ(allOperations().size(), 104u);
    platform::UserDefaults::standard().setString("totaldeviceid", "9");
    size_t turn = 0;
    for (const Operation& operation : allOperations()) {
        server().handle(operation.path, [answer = okAnswerFor(operation)](const auto&) { return answer; });
        for (Fault fault :
             {Fault::None, Fault::DataWrongKind, kRotatingFaults[turn++ % std::size(kRotatingFaults)]}) {
            server().setFault(operation.path, fault);
            const CallbackLog log = run(operation);
            EXPECT_EQ(log.calls(), expectedAfter(fault, operation.reading))
                << operation.path << " under fault " << static_cast<int>(fault);
            EXPECT_TRUE(log.allOnMainThread()) << operation.path;
        }
    }
}

TEST_F(FacadeSweep, EveryOperationEndsOnceWhenAnOkAnswerHoldsNothingRight) {
    platform::UserDefaults::standard().setString("totaldeviceid", "9");
    for (const HostileAnswer& hostile : hostileOkAnswers()) {
        for (const Operation& operation : allOperations()) {
            server().handle(operation.path, [answer = hostile.answer](const auto&) { return answer; });
            const CallbackLog log = run(operation);
            EXPECT_EQ(log.calls(), expectedAfter(hostile, operation.reading))
                << operation.path << " with " << hostile.what;
            EXPECT_TRUE(log.allOnMainThread()) << operation.path;
        }
    }
}

TEST_F(FacadeSweep, EachOperationPostsToItsOwnPath) {
    platform::UserDefaults::standard().setString("totaldeviceid", "9");
    for (const Operation& operation : allOperations()) {
        server().clearRequests();
        run(operation);
        const auto sent = server().requests();
        if (operation.reading == Reading::NothingIsSent) {
            EXPECT_TRUE(sent.empty()) << operation.path;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << operation.path;
        EXPECT_EQ(sent.front().path, operation.path);
    }
}

TEST_F(FacadeSweep, TheRegistryHandsOutTheHttpBackendEveryTime) {
    GetDatasBase& backend = GlobalObjEty::sharedDataGetMethos();
    EXPECT_EQ(&backend, &GlobalObjEty::sharedDataGetMethos());
    EXPECT_EQ(&backend, static_cast<GetDatasBase*>(&GlobalObjEty::sharedDatasActual()));
}

TEST_F(FacadeSweep, TheBareInterfaceSendsNothingAndNeverCallsBack) {
    GetDatasBase bare;
    CallbackLog log;
    bare.getAllRoad(log.callbacks<SharedRecordList<EtyRoad>>());
    bare.likeCCTV(camera(), log.callbacks<void>());
    platform::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(log.calls().empty());
    EXPECT_TRUE(server().requests().empty());
}
