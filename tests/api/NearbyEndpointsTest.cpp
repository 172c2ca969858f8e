// What lies near the device, against the sample city.
#include "api/GlobalDatas.h"
#include "model/EtyModal.h"
#include "tests/api/CameraRecordFields.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/CityCameras.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using camerafields::Fields;
using camerafields::recordsOf;
using platform::Json;
using sampleserver::Answer;
using testsupport::CallbackLog;
using testsupport::fetchList;
using testsupport::SampleCityTest;

namespace {

using G = GlobalDatas;
using SentFields = std::map<std::string, std::string>;

// One record with a key of every near-by list: "imagepathsimple" and "imagepath" missing, several
// keys null.
const Json kMixedRecord = Json::object({{"roadname", "滨江路"},
                                        {"poiname", nullptr},
                                        {"poiid", "20701"},
                                        {"imagepathfull", "http://pictures.test/20701.jpg"},
                                        {"image2", "http://pictures.test/20701-2.jpg"},
                                        {"image3", nullptr},
                                        {"modified", "2026-12-12 09:30:00"},
                                        {"longitude", "118.490000"},
                                        {"latitude", "29.870000"},
                                        {"messagetype", "1"},
                                        {"messagebody", nullptr},
                                        {"remark", nullptr},
                                        {"occtime", "2026-12-12 09:12:00"},
                                        {"policetype", nullptr}});

// One row of the table the first test walks: the endpoint, the form fields expected beyond lat and
// lng, the call under test, and what the mixed record should turn into. The test compares both
// maps whole, so a field missing from a row is a claim that it is not there.
struct NearbyOperation {
    const char* path;
    SentFields sent;  // besides the position
    // Returns the finished records, so it has to wait for the answer; the test can read the
    // server's last request straight after it.
    std::function<std::vector<Fields>()> call;
    Fields fromMixedRecord;
};

// A function-local static is built on first use and then shared by reference, which keeps the
// strings and std::function objects out of start-up initialisation.
const std::vector<NearbyOperation>& nearbyOperations() {
    // The camera call takes the page size before the page number: (4, 2, 500000000) must arrive as
    // pagesize 4, pageindex 2. The digital police call takes neither, yet the row expects 6 and 1.
    // Event values are expected as JSON text, so a string keeps its quotes and a null reads null,
    // whereas the police row expects an empty string for the same kind of null.
    static const std::vector<NearbyOperation> operations = {
        {"poi/fetchAroundCamera",
         {{"around", "500000000"}, {"pageindex", "2"}, {"pagesize", "4"}},
         recordsOf<EtyCCTV>([](auto c) { G::getNearCCTVWithPageSize(4, 2, 500000000, c); }),
         {{"roadName", "滨江路"},
          {"cctvID", "20701"},
          {"cctvURL", "http://pictures.test/20701.jpg"},
          {"modified", "2026-12-12 09:30:00"}}},
        {"poi/fetchAroundCameraTwelve",
         {},
         recordsOf<EtyCCTV>(G::getNearCCTV2),
         {{"roadName", "滨江路"}, {"cctvID", "20701"}, {"cctvURL", "http://pictures.test/20701.jpg"}}},
        {"poi/fetchAroundCameraTwelveNew",
         {},
         recordsOf<EtyCCTV>(G::getNearCCTV2New),
         {{"roadName", "滨江路"},
          {"cctvID", "20701"},
          {"cctvURL", "http://pictures.test/20701.jpg"},
          {"cctvURL2", "http://pictures.test/20701-2.jpg"}}},
        {"poi/fetchAroundRoadWithTwelveCamera",
         {{"around", "500000000"}},
         recordsOf<EtyRoad>(G::getNearRoad),
         {{"roadName", "滨江路"}}},
        {"poi/fetchAroundTenMessage",
         {{"around", "500000000"}},
         recordsOf<EtyEvent>(G::getNearEvent),
         {{"messagetype", R"("1")"},
          {"content", "null"},
          {"remark", "null"},
          {"eventTime", R"("2026-12-12 09:12:00")"}}},
        {"poi/fetchAroundDigitalPolice",
         {{"around", "500000000"}, {"pagesize", "6"}, {"pageindex", "1"}},
         recordsOf<EtyTrafficEyes>(G::getNearDigitalPolice),
         {{"trafficEyeID", "20701"},
          {"trafficEyeName", ""},
          {"roadName", "滨江路"},
          {"remark", ""},
          {"region", ""},
          {"imgPath", ""},
          {"x", "118.490000"},
          {"y", "29.870000"}}},
    };
    return operations;
}

// The near-by calls take no position argument; they read it from the shared EtyModal, so a test
// has to place the device there before it asks.
class NearbyEndpoints : public SampleCityTest {
protected:
    // The position lives in a shared object and stays until the next call, so a test must not
    // count on where an earlier step left it. Latitude comes first.
    static void standAt(double latitude, double longitude) {
        EtyModal::sharedModal().setCurrentCoor({latitude, longitude});
    }
};

}  // namespace

TEST_F(NearbyEndpoints, EachListPostsThePositionAndKeepsEveryValueAsItCame) {
    standAt(29.87, 118.49);
    for (const NearbyOperation& operation : nearbyOperations()) {
        // The string beside the record is not an object. One record is expected back, so a list
        // has to skip such an element without failing or adding an empty record.
        server().handle(operation.path, [](const auto&) {
            return Answer::ok(Json::array({kMixedRecord, Json("no record")}));
        });
        // Without this, a request from the row before could pass for the one this row should send.
        server().clearRequests();
        const std::vector<Fields> records = operation.call();

        // The table is const and shared, so the position is added to a copy. Coordinates travel as
        // text with six decimals: 29.87 becomes "29.870000".
        SentFields sent = operation.sent;
        sent.insert({{"lat", "29.870000"}, {"lng", "118.490000"}});
        EXPECT_EQ(server().lastRequest()->path, operation.path);
        EXPECT_EQ(server().lastRequest()->fields, sent) << operation.path;
        EXPECT_EQ(records, std::vector<Fields>{operation.fromMixedRecord}) << operation.path;
    }
}

TEST_F(NearbyEndpoints, ThePositionIsSentAsTheModelHoldsItWhenCalled) {
    struct Case {
        double latitude, longitude;
        const char* lat;
        const char* lng;
    };
    // The negative pair shows that the sign is kept and the decimals are padded: -70.6667 is sent
    // as "-70.666700".
    const Case cases[] = {
        {1.25, 3.75, "1.250000", "3.750000"},
        {-33.4, -70.6667, "-33.400000", "-70.666700"},
        {0, 0, "0.000000", "0.000000"},  // no fix yet: sent all the same
    };
    for (const Case& c : cases) {
        standAt(c.latitude, c.longitude);
        CallbackLog log;
        // Started through a log rather than fetchList, because control has to come back before the
        // answer does, leaving room to move the device in between.
        G::getNearCCTV2(log.callbacks<SharedRecordList<EtyCCTV>>());
        standAt(10, 10);  // a later fix does not change a request already made
        // The request must have reached the server before its fields are read.
        EXPECT_TRUE(log.waitForEnd());
        EXPECT_EQ(server().lastRequest()->field("lat"), c.lat);
        EXPECT_EQ(server().lastRequest()->field("lng"), c.lng);
    }
}

TEST_F(NearbyEndpoints, TheCityAnswersNearestFirstPageByPage) {
    // The device stands exactly where the distances below are measured from, so the order of the
    // answers can be checked against them.
    const auto centre = sampleserver::cityMap().centre;
    standAt(centre.latitude, centre.longitude);
    // Looks the camera up in the city by the id in the answer and measures to the city's own
    // point. It needs a record whose id is set and known to the city.
    const auto distance = [&](const std::shared_ptr<EtyCCTV>& camera) {
        return sampleserver::distanceInMetres(centre,
                                              sampleserver::cityCameras().camera(*camera->cctvID)->point);
    };
    RecordList<EtyCCTV> pages;
    // Three pages of four make twelve cameras, the same number getNearCCTV2 returns, so the two
    // lists can be compared index by index below.
    for (int page : {1, 2, 3}) {
        const auto cameras =
            fetchList<EtyCCTV>([&](auto c) { G::getNearCCTVWithPageSize(4, page, 500000000, c); });
        EXPECT_EQ(cameras.size(), 4u);
        pages.insert(pages.end(), cameras.begin(), cameras.end());
    }
    const auto twelve = fetchList<EtyCCTV>(G::getNearCCTV2);
    EXPECT_EQ(twelve.size(), 12u);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i]->cctvID, twelve[i]->cctvID);
        if (i > 0) {
            // Less or equal, since two cameras may be equally far away.
            EXPECT_LE(distance(pages[i - 1]), distance(pages[i]));
        }
    }
    // The newer list has to bring two further pictures, and they must differ from one another.
    for (const auto& camera : fetchList<EtyCCTV>(G::getNearCCTV2New)) {
        EXPECT_TRUE(camera->cctvURL2 && camera->cctvURL3 && camera->cctvURL2 != camera->cctvURL3);
    }
    // Page 1000 of four would start after 3996 cameras. Running past the end gives an empty list,
    // not a failure.
    EXPECT_TRUE(
        fetchList<EtyCCTV>([](auto c) { G::getNearCCTVWithPageSize(4, 1000, 500000000, c); }).empty());

    EXPECT_EQ(fetchList<EtyTrafficEyes>(G::getNearDigitalPolice).size(), 6u);
    const auto events = fetchList<EtyEvent>(G::getNearEvent);
    EXPECT_EQ(events.size(), 10u);
    for (const auto& event : events) EXPECT_TRUE(event->content.isString() && event->eventTime.isString());
    // A set, so a road returned twice counts once; the number of distinct names must match the
    // number of roads on the city's map.
    std::set<std::string> roads;
    for (const auto& road : fetchList<EtyRoad>(G::getNearRoad)) roads.insert(*road->roadName);
    EXPECT_EQ(roads.size(), sampleserver::cityMap().roads.size());
}
