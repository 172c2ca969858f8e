// Report, fault, crash and suggestion uploads and the users' reports on the map, against the sample
// city: what reaches the server, what the city files and lists back, and what is never sent.
#include "api/GlobalDatas.h"
#include "model/EtyModal.h"
#include "model/EtyReportNew.h"
#include "model/EtyUser.h"
#include "model/EtyUserReport.h"
#include "model/EventReportNearbyEty.h"
#include "model/QRV_LocationManager.h"
#include "platform/core/Base64.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/HttpTransport.h"
#include "platform/services/SampleCityPlaces.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/PictureCanvas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using platform::Json;
using sampleserver::Answer;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::runToEnd;
using testsupport::SampleCityTest;

namespace {

using Fields = std::map<std::string, std::string>;
using Upload = std::function<void(AckCallbacks)>;

// Inside the city; the float widening shows in the longitude's sixth decimal.
constexpr float kLongitude = 118.4421f;
// Longitude comes first in the report helpers below, while locateAt and Coordinate2D take latitude
// first; swapping the two puts a report far outside the city.
constexpr float kLatitude = 29.8812f;
// Floats near 118 lie about 0.0000076 apart, so 118.4421f is held as roughly 118.442101 and reads
// so at six decimals; 29.8812f likewise becomes 29.881201. Requests are compared with this text,
// so a change to either constant above needs its text worked out again.
constexpr const char* kSentLongitude = "118.442101";
constexpr const char* kSentLatitude = "29.881201";

// The picture is drawn and encoded once and then kept, so each call gives the same text and a test
// can compare what was sent with a further call. Base64 has no semicolon, which lets several
// photos be joined with one and still be told apart.
const std::string& photo() {
    static const std::string text =
        platform::base64Encode(sampleserver::PictureCanvas(16, 12, {0.3, 0.5, 0.7}).jpeg());
    return text;
}

// Builds an equal but separate report at each call. The duplicate check relies on that: one call
// files the fault, and a later call must describe the same one. Its eventType of 2 goes with the
// reportsource "2" expected in the upload table.
std::shared_ptr<EtyReportNew> faultReport() {
    auto report = std::make_shared<EtyReportNew>();
    report->eventSubType = 313;
    report->eventType = 2;
    report->x = kLongitude;
    report->y = kLatitude;
    report->code = "SB20417";
    report->position = "解放大道东口";
    report->reportContent = "指示牌被风刮倒";
    report->img1Base64 = photo();
    report->img1Desc = "倒地的指示牌";
    return report;
}

// Fills reportType and imgStringData, where faultReport fills eventSubType and img1Base64: the
// uploads ending in WithReport take this form. The position set here is expected in the request as
// the remark, not as occplace, which comes from the device's own address or place name.
std::shared_ptr<EtyReportNew> screenReport(const char* type, std::string photos) {
    auto report = std::make_shared<EtyReportNew>();
    report->reportType = type;
    report->x = kLongitude;
    report->y = kLatitude;
    report->position = "公交站台旁";
    report->imgStringData = std::move(photos);
    return report;
}

// The code and phone are set for all types although not all uploads pass them on: the table
// expects neither from a congestion report, the code from a fault, and both from a crash. That way
// a field sent by the wrong upload shows up as an extra one.
std::shared_ptr<EventReportNearbyEty> listedReport(std::int64_t type, const char* content) {
    auto event = EventReportNearbyEty::createReportNearbyEty(
        Json("滨江路9号"), type, kLongitude, kLatitude, Json(photo()), Json("SB31002"), Json("13600001111"));
    // The content is not among the arguments of createReportNearbyEty as called here, so it is set
    // afterwards.
    event->reportContent = content;
    return event;
}

// The two users differ in the last flag as well as the name. The table expects reportsource "1"
// for a report by kStaff and "0" for one by kDriver, and also "0" when no user is given.
const auto kStaff = EtyUser::createNewWithFileName("值班民警", std::nullopt, true, true);
const auto kDriver = EtyUser::createNewWithFileName("车主", std::nullopt, true, false);

// Gives each test a known device id, no location fix and no address. EtyModal and the location
// manager are shared by the whole process, so what a test changes there would leak into the next;
// the coordinate, the position flag and the address are therefore saved in SetUp and put back in
// TearDown.
class ReportEndpoints : public SampleCityTest {
protected:
    void SetUp() override {
        SampleCityTest::SetUp();
        // With an id already stored, uploads go under "1001" without registering first. The
        // registration test removes it again to get the other path.
        platform::UserDefaults::standard().setString("totaldeviceid", "1001");
        // The three values are read before forgetFix runs, so what is kept is the state from
        // before this test.
        savedCoordinate_ = EtyModal::sharedModal().currentCoor();
        hadPosition_ = EtyModal::sharedModal().beenGetLocation;
        // Takes the old address and leaves none in one step, so a test that expects an address has
        // to set it itself.
        savedAddress_ = std::exchange(EtyModal::sharedModal().address2, std::nullopt);
        forgetFix();  // whatever fix an earlier test left
    }
    void TearDown() override {
        // The fix is dropped first and the saved values are written afterwards, so nothing the
        // location manager does on the failure can overwrite them. The base class is torn down
        // last, in the reverse order of SetUp.
        forgetFix();
        EtyModal::sharedModal().setCurrentCoor(savedCoordinate_);
        EtyModal::sharedModal().beenGetLocation = hadPosition_;
        EtyModal::sharedModal().address2 = savedAddress_;
        SampleCityTest::TearDown();
    }

    // Hands the location manager a fix through the method the platform would call, so no real
    // positioning is needed. Only the coordinate is given here; a place name arrives later, if at
    // all, which is why callers wait or let the main loop run.
    static void locateAt(double latitude, double longitude) {
        QRV_LocationManager& locator = QRV_LocationManager::sharedInstance();
        platform::Location fix;
        fix.coordinate = {latitude, longitude};
        locator.didUpdateLocations(locator.locManager(), {fix});
    }
    // Reports a failed positioning instead of resetting a field. After it a traffic report is
    // refused for want of a fix, which ATrafficReportWaitsForALocationFix depends on.
    static void forgetFix() {
        QRV_LocationManager& locator = QRV_LocationManager::sharedInstance();
        locator.didFailWithError(locator.locManager(), platform::LocationError::LocationUnknown);
    }

    // Clears the recorded requests before the upload, so what the server holds afterwards belongs
    // to this one report, and an empty list means that nothing was sent. It returns once the
    // callbacks have ended.
    static CallbackLog uploadTrafficReport() {
        server().clearRequests();
        return runToEnd<void>(
            [](auto c) { GlobalDatas::uploadCongestionReportWithReport(screenReport("302", photo()), c); });
    }
    // A fix at the city's centre, once the geocoder has named it.
    static std::string locateAtANamedPlace() {
        const platform::Coordinate2D centre{29.8850, 118.4350};
        // The expected name is worked out from the same placemark and by the same function as the
        // app's, so the test does not repeat the text. The centre must lie in a named area,
        // because the placemark is dereferenced without a check.
        const std::string name =
            QRV_LocationManager::placeNameOf(*platform::SampleCityPlaces::shared().placemarkAt(centre));
        locateAt(centre.latitude, centre.longitude);
        // The name comes some time after the fix; a report sent in between would go without
        // occplace. This is an EXPECT because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(
            waitForMain([&] { return QRV_LocationManager::sharedInstance().currentLocName() == name; }));
        return name;
    }

private:
    platform::Coordinate2D savedCoordinate_;
    bool hadPosition_ = false;
    std::optional<std::string> savedAddress_;
};

}  // namespace

// The traffic report files the device where the location manager saw it, so it waits for a fix and
// never files the stand-in text as a place.
TEST_F(ReportEndpoints, ATrafficReportBeforeAPlaceNameLeavesThePlaceOut) {
    locateAt(29.8850, 118.4350 + 0.3);  // outside every named area: no place name comes
    // Lets pending main loop work finish, so that a name that did come would be in place before
    // the upload and the missing field is not just a matter of timing.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(uploadTrafficReport().calls(), (Calls{"completed", "finally"}));
    // The field must be absent altogether; an empty occplace would fail here as well.
    EXPECT_FALSE(server().lastRequest()->field("occplace").has_value());
}

TEST_F(ReportEndpoints, ATrafficReportWaitsForALocationFix) {
    // SetUp has dropped the fix, so this upload starts without a position.
    const CallbackLog unlocated = uploadTrafficReport();
    EXPECT_EQ(unlocated.calls(), (Calls{"failure", "finally"}));
    EXPECT_TRUE(unlocated.msg().isString());
    // The failure callback alone does not prove that nothing went out, so the test waits for the
    // traffic to settle before it looks for requests.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(server().requests().empty());

    // The same upload now succeeds, which shows that the earlier refusal came from the missing fix
    // and leaves nothing blocked behind it.
    const std::string placeName = locateAtANamedPlace();
    EXPECT_EQ(uploadTrafficReport().calls(), (Calls{"completed", "finally"}));
    EXPECT_EQ(server().lastRequest()->field("occplace"), placeName);
}

TEST_F(ReportEndpoints, EachUploadSendsItsOwnFieldsAndTheCityFilesIt) {
    // The address and the geocoder's name are two different texts, so the table can tell the
    // sources apart: fault and crash reports from a screen carry address2, while the congestion
    // report carries the location manager's name.
    EtyModal::sharedModal().address2 = "老城区中山路58号";
    const std::string placeName = locateAtANamedPlace();
    const std::string threePhotos = photo() + ";" + photo() + ";" + photo();

    // One upload with the path and the complete set of fields it must post.
    struct Case {
        const char* path;
        Upload upload;
        Fields sent;
    };
    // The order of the first two cases matters: the check for an existing fault has to run before
    // the same fault is filed, or the city would answer that it is already known. The uploads are
    // stored as functions, so nothing is sent until the loop reaches them.
    const Case cases[] = {
        {"userupload/checkExistData",
         [](auto c) { GlobalDatas::checkDeviceErrorExistWithEventEty(faultReport(), c); },
         {{"eventsubtype", "313"},
          {"longitude", kSentLongitude},
          {"latitude", kSentLatitude},
          {"code", "SB20417"},
          {"occplace", "解放大道东口"}}},
        {"userupload/uploadDeviceErrorNew",
         [](auto c) { GlobalDatas::uploadDeviceErrorNewWithEventEty(faultReport(), c); },
         {{"totaldeviceid", "1001"},
          {"eventsubtype", "313"},
          {"longitude", kSentLongitude},
          {"latitude", kSentLatitude},
          {"code", "SB20417"},
          {"occplace", "解放大道东口"},
          {"remark", "指示牌被风刮倒"},
          {"reportsource", "2"},
          {"clientid", ""},
          {"imagedata", photo()},
          {"imageremark", "倒地的指示牌"}}},
        {"userupload/uploadCongestionReport",
         [](auto c) {
             // Staff and driver reports differ in reportsource. The content given here goes out as
             // the remark, whereas the crash case further down also has content and is expected to
             // send no remark.
             GlobalDatas::uploadCongestionWithEventEty(listedReport(302, "排队约两公里"), kStaff, c);
         },
         {{"totaldeviceid", "1001"},
          {"eventsubtype", "302"},
          {"occplace", "滨江路9号"},
          {"longitude", kSentLongitude},
          {"latitude", kSentLatitude},
          {"imagedata", photo()},
          {"remark", "排队约两公里"},
          {"reportsource", "1"}}},
        {"userupload/uploadDeviceError",
         [](auto c) { GlobalDatas::uploadDeviceErrorWithEventEty(listedReport(311, ""), nullptr, c); },
         {{"totaldeviceid", "1001"},
          {"eventsubtype", "311"},
          {"occplace", "滨江路9号"},
          {"longitude", kSentLongitude},
          {"latitude", kSentLatitude},
          {"imagedata", photo()},
          {"code", "SB31002"},
          {"reportsource", "0"}}},
        {"userupload/uploadTrafficCrash",
         [](auto c) { GlobalDatas::uploadCrashEventWithEventEty(listedReport(304, "两车追尾"), kDriver, c); },
         {{"totaldeviceid", "1001"},
          {"eventsubtype", "304"},
          {"occplace", "滨江路9号"},
          {"longitude", kSentLongitude},
          {"latitude", kSentLatitude},
          {"imagedata", photo()},
          {"code", "SB31002"},
          {"phone", "13600001111"},
          {"reportsource", "0"}}},
        {"userupload/uploadSuggestion",
         [](auto c) { GlobalDatas::uploadSuggestionWithContent("湖滨北路口绿灯太短", "", std::nullopt, c); },
         {{"totaldeviceid", "1001"}, {"suggestion", "湖滨北路口绿灯太短"}, {"email", ""}}},
        {"userupload/uploadDeviceError",
         [](auto c) {
             // The code is added here because screenReport leaves it out; the other two screen
             // reports are expected to send no code field.
             auto report = screenReport("312", photo());
             report->code = "SB20418";
             GlobalDatas::uploadDeviceErrorWithReport(report, c);
         },
         {{"totaldeviceid", "1001"},
          {"eventsubtype", "312"},
          {"occplace", "老城区中山路58号"},
          {"longitude", kSentLongitude},
          {"latitude", kSentLatitude},
          {"imagedata", photo()},
          {"remark", "公交站台旁"},
          {"code", "SB20418"}}},
        {"userupload/uploadTrafficCrash",
         [](auto c) {
             // As with the code above, the phone belongs to this kind of report alone among the
             // three from a screen.
             auto report = screenReport("305", photo());
             report->phone = "13600002222";
             GlobalDatas::uploadTrafficCrashWithReport(report, c);
         },
         {{"totaldeviceid", "1001"},
          {"eventsubtype", "305"},
          {"occplace", "老城区中山路58号"},
          {"longitude", kSentLongitude},
          {"latitude", kSentLatitude},
          {"imagedata", photo()},
          {"remark", "公交站台旁"},
          {"phone", "13600002222"}}},
        {"userupload/uploadCongestionReport",
         [&](auto c) { GlobalDatas::uploadCongestionReportWithReport(screenReport("301", threePhotos), c); },
         {{"totaldeviceid", "1001"},
          {"eventsubtype", "301"},
          {"occplace", placeName},
          {"longitude", kSentLongitude},
          {"latitude", kSentLatitude},
          {"imagedata", threePhotos},
          {"remark", "公交站台旁"}}},
    };
    for (const Case& c : cases) {
        // Without this, an upload that sent nothing would be judged by the request of the case
        // before it.
        server().clearRequests();
        const CallbackLog log = runToEnd<void>(c.upload);
        EXPECT_EQ(log.calls(), (Calls{"completed", "finally"})) << c.path << ": " << log.msg().dump();
        const auto sent = server().lastRequest();
        // Stops the test before the missing request is dereferenced.
        ASSERT_TRUE(sent) << c.path;
        EXPECT_EQ(sent->path, c.path);
        // The maps are compared whole, so an extra field fails just as a missing or altered one
        // does. An empty value counts too: clientid "" must be sent by the new fault upload, while
        // the suggestion without a client id must not have the field.
        EXPECT_EQ(sent->fields, c.sent) << c.path;
    }
}

TEST_F(ReportEndpoints, FiledReportsAreListedForTheMapWithTheirPhotos) {
    // The sample city already holds reports, so the test counts from the list as it stands instead
    // of from zero.
    const auto before = runToEnd<SharedRecordList<EtyUserReport>>([](auto c) {
                            GlobalDatas::getAllReport(c);
                        }).result<SharedRecordList<EtyUserReport>>();
    ASSERT_FALSE(before->empty());  // the city's earlier reports

    runToEnd<void>(
        [](auto c) { GlobalDatas::uploadCongestionWithEventEty(listedReport(302, ""), kDriver, c); });
    // Has neither a photo nor a place: the picture text is reset to nothing instead of left empty,
    // and SetUp cleared address2, from which this upload takes occplace. The city then has to name
    // the place itself.
    auto placeless = screenReport("312", "");
    placeless->imgStringData.reset();
    runToEnd<void>([&](auto c) { GlobalDatas::uploadDeviceErrorWithReport(placeless, c); });

    const auto after = runToEnd<SharedRecordList<EtyUserReport>>([](auto c) {
                           GlobalDatas::getAllReport(c);
                       }).result<SharedRecordList<EtyUserReport>>();
    // New reports are expected at the end in the order they were filed. With 5 reports before, the
    // list has 7 now, the congestion report is at index 5 and the fault at index 6.
    ASSERT_EQ(after->size(), before->size() + 2);
    const EtyUserReport& congestion = *(*after)[before->size()];
    EXPECT_EQ(congestion.eventsubtype, Json("302"));
    EXPECT_EQ(congestion.occplace, Json("滨江路9号"));
    // The coordinate comes back as the text that was sent, not as a number.
    EXPECT_EQ(congestion.longitude, Json("118.442101"));
    const EtyUserReport& fault = *after->back();
    EXPECT_EQ(fault.imagepath, Json(""));  // filed without a photo
    ASSERT_TRUE(fault.occplace.asString());
    EXPECT_NE(fault.occplace.asString()->find("附近"), std::string::npos);  // named after the nearest road

    std::optional<platform::Bytes> served;
    bool fetched = false;
    // The listed path is fetched as it stands, so it must be a complete address. The answer
    // arrives through the main loop, hence the flag and the wait.
    platform::httpGetBytes(*congestion.imagepath.asString(), [&](auto bytes) {
        served = std::move(bytes);
        fetched = true;
    });
    ASSERT_TRUE(waitForMain([&] { return fetched; }));
    // Compares the bytes themselves, so a picture that was encoded anew or cut short on its way
    // through the city would fail.
    EXPECT_EQ(served, platform::base64DecodeTolerant(photo()));
}

TEST_F(ReportEndpoints, TheReportListKeepsValuesAsTheyCame) {
    // Replaces the city's answer with one that mixes a null, a number and a missing key in one
    // record, followed by an item that is not a record at all.
    server().handle("poi/fetchUserReport", [](const auto&) {
        return Answer::ok(
            Json::array({Json::object({{"reportid", "9"}, {"occplace", nullptr}, {"eventsubtype", 301}}),
                         Json("no record")}));
    });
    const auto reports = runToEnd<SharedRecordList<EtyUserReport>>([](auto c) {
                             GlobalDatas::getAllReport(c);
                         }).result<SharedRecordList<EtyUserReport>>();
    // The plain string is dropped and does not become an empty report.
    ASSERT_EQ(reports->size(), 1u);
    EXPECT_EQ(reports->front()->reportid, Json("9"));
    // A key sent as null stays null, whereas the picture path, which was not sent, is absent; the
    // two must remain distinguishable.
    EXPECT_TRUE(reports->front()->occplace.isNull());
    EXPECT_TRUE(reports->front()->imagepath.isAbsent());
    // Stays a number here, although the city's own list gives the type as text.
    EXPECT_EQ(reports->front()->eventsubtype, Json(301));

    server().setFault("poi/fetchUserReport", sampleserver::Fault::DataMissing);
    // The result must be an empty list and not a null pointer, since it is dereferenced straight
    // away.
    EXPECT_TRUE(runToEnd<SharedRecordList<EtyUserReport>>([](auto c) { GlobalDatas::getAllReport(c); })
                    .result<SharedRecordList<EtyUserReport>>()
                    ->empty());
}

TEST_F(ReportEndpoints, TheCityRefusesWhatItCannotFile) {
    // Puts the fault on file, which the last case of the table needs in order to be refused as a
    // duplicate.
    runToEnd<void>([](auto c) { GlobalDatas::uploadDeviceErrorNewWithEventEty(faultReport(), c); });
    // Has an accepted type and a photo, so the position is all that is left to object to. The
    // table's function refers to this variable, which therefore has to outlive the loop.
    auto outside = screenReport("301", photo());
    outside->x = 0;
    outside->y = 0;
    struct Case {
        const char* what;
        Upload upload;
        const char* msg;
    };
    // Each case has its own message, so a refusal for a different reason than the intended one
    // fails the test. The blank suggestion is a space and a line break: white space alone does not
    // count as content.
    const Case cases[] = {
        {"a type outside the traffic reports",
         [](auto c) { GlobalDatas::uploadTrafficCrashWithReport(screenReport("311", photo()), c); },
         "上报类型不正确"},
        {"a report at 0°N 0°E", [&](auto c) { GlobalDatas::uploadTrafficCrashWithReport(outside, c); },
         "上报位置不在本市范围内"},
        {"a congestion report without a photo",
         [](auto c) {
             // The picture is given as an absent value, and the code and phone are left to their
             // defaults.
             GlobalDatas::uploadCongestionWithEventEty(
                 EventReportNearbyEty::createReportNearbyEty(Json("滨江路"), 301, kLongitude, kLatitude,
                                                             Json()),
                 nullptr, c);
         },
         "请上传现场照片"},
        {"a blank suggestion",
         [](auto c) { GlobalDatas::uploadSuggestionWithContent(" \n", std::nullopt, "c1", c); },
         "请填写您的意见"},
        {"a fault already on file",
         [](auto c) { GlobalDatas::checkDeviceErrorExistWithEventEty(faultReport(), c); },
         "该设施故障已有人上报"},
    };
    for (const Case& c : cases) {
        const CallbackLog log = runToEnd<void>(c.upload);
        EXPECT_EQ(log.calls(), (Calls{"failure", "finally"})) << c.what;
        EXPECT_EQ(log.msg(), Json(c.msg)) << c.what;
    }

    // The first of two identical suggestions only prepares the ground; the second, from the same
    // device, is the one that is checked.
    runToEnd<void>(
        [](auto c) { GlobalDatas::uploadSuggestionWithContent("增设左转信号", "a@b.cn", "c1", c); });
    const CallbackLog again = runToEnd<void>(
        [](auto c) { GlobalDatas::uploadSuggestionWithContent("增设左转信号", "a@b.cn", "c1", c); });
    EXPECT_EQ(again.msg(), Json("您已提交过相同的意见"));
    // The same text from another device is accepted, so repeats are counted per device and not for
    // the city as a whole.
    platform::UserDefaults::standard().setString("totaldeviceid", "1002");
    const CallbackLog otherDevice = runToEnd<void>(
        [](auto c) { GlobalDatas::uploadSuggestionWithContent("增设左转信号", "a@b.cn", "c1", c); });
    EXPECT_EQ(otherDevice.calls(), (Calls{"completed", "finally"}));
    EXPECT_EQ(server().lastRequest()->field("clientid"), "c1");
}

// A registration that failed at launch (a server error, an answer cut short) is made again before the
// next report, once for all the reports that wait for it; they then go under the id it gave.
TEST_F(ReportEndpoints, AReportAfterAFailedRegistrationRegistersAgainThenGoes) {
    // The city's own handler is fetched before it is replaced, so that the replacement can call
    // it. Each round wraps this same original, so the wrappers do not pile up.
    const auto registration = server().handlerOf("device/deviceRegister");
    // Without a fix the reports would fail before a device id was even needed.
    locateAtANamedPlace();
    for (const auto fault : {sampleserver::Fault::ServerError, sampleserver::Fault::TruncatedJson}) {
        // The count is shared with the handler, which may be copied and may run on another thread
        // than the test; each round starts from zero again.
        auto answered = std::make_shared<std::atomic<int>>(0);
        server().handle("device/deviceRegister", [=](const sampleserver::Request& request) {
            const Answer answer = registration(request);
            // The counter gives 0 for the first call, which gets the spoiled answer, and 1 or more
            // afterwards, which get the proper one. The registration itself is carried out both
            // times; just the answer to the first is lost.
            return answered->fetch_add(1) == 0 ? sampleserver::applyFault(fault, answer, "") : answer;
        });
        platform::UserDefaults::standard().removeObject("totaldeviceid");
        EtyModal::registerTotalDeviceid();  // the launch's
        // The failed attempt must be over before the reports start, or they might join it instead
        // of making a new one.
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        ASSERT_FALSE(EtyModal::getTotalDeviceID().has_value());

        // Removes the launch's registration from the record, so the count below covers only what
        // the reports set off.
        server().clearRequests();
        CallbackLog first, second;
        // Both reports are sent before either is waited for. Waiting in between would let the
        // second find a stored id, and the test would no longer show that two waiting reports
        // share one registration.
        GlobalDatas::uploadCongestionReportWithReport(screenReport("302", photo()), first.callbacks<void>());
        GlobalDatas::uploadCongestionReportWithReport(screenReport("301", photo()), second.callbacks<void>());
        ASSERT_TRUE(first.waitForEnd() && second.waitForEnd());
        EXPECT_EQ(first.calls(), (Calls{"completed", "finally"})) << first.msg().dump();
        EXPECT_EQ(second.calls(), (Calls{"completed", "finally"})) << second.msg().dump();
        const auto id = EtyModal::getTotalDeviceID();
        ASSERT_TRUE(id.has_value());
        std::vector<std::string> registrations, reportDevices;
        for (const auto& request : server().requests()) {
            if (request.path == "device/deviceRegister") registrations.push_back(request.path);
            // A report without the field is entered as an empty text, so it fails the comparison
            // with the new id instead of dropping out of the list.
            if (request.path == "userupload/uploadCongestionReport")
                reportDevices.push_back(request.field("totaldeviceid").value_or(""));
        }
        EXPECT_EQ(registrations.size(), 1u);
        EXPECT_EQ(reportDevices, (std::vector<std::string>{*id, *id}));
    }
}
