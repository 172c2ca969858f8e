// Cameras, roads, regions, enforcement cameras and ramps, against the sample city.
#include "api/GlobalDatas.h"
#include "model/EtyVMSRoad.h"
#include "model/GlobalFunction.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/draw/Image.h"
#include "tests/api/CameraRecordFields.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/CameraPictures.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityMap.h"
#include "tools/sample-server/CityTraffic.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using camerafields::Fields;
using camerafields::recordsOf;
using platform::Json;
using sampleserver::Answer;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::fetch;
using testsupport::SampleCityTest;

namespace {

using G = GlobalDatas;
using SentFields = std::map<std::string, std::string>;

// The list is copied out of the shared result, so a caller may change it, as the test that joins
// two roads does. The tests pass only names that the city itself listed.
RecordList<EtyCCTV> camerasOf(const std::string& road) {
    return *fetch<SharedRecordList<EtyCCTV>>([&](auto c) { G::getCCTVByRoad(EtyRoad::createNew(road), c); });
}

class CameraEndpoints : public SampleCityTest {};

// One record with a key of every camera-side list: "imagepathsimple", "imagepath" missing, several
// keys null, a number where a text usually stands.
const Json kMixedRecord = Json::object({{"roadname", "滨江路"},
                                        {"cameranum", nullptr},
                                        {"region", "滨江区"},
                                        {"poiname", nullptr},
                                        {"poiid", 20701},
                                        {"imagepathfull", "http://pictures.test/20701.jpg"},
                                        {"longitude", "118.490000"},
                                        {"latitude", nullptr},
                                        {"modified", "2026-12-12 09:30:00"},
                                        {"remark", nullptr},
                                        {"policetype", nullptr}});

// One row of the table below: the path the operation must post to, the form fields it must send,
// the call itself, and what it must make of kMixedRecord. A field left out of fromMixedRecord is
// an expectation too, since whole maps are compared.
struct CameraOperation {
    const char* path;
    SentFields sent;
    std::function<std::vector<Fields>()> call;
    Fields fromMixedRecord;
};

// The cameras of one road and of several read the same way.
const Fields kNullSafeCameraWithModified = {{"roadName", "滨江路"},
                                            {"cctvName", ""},
                                            {"cctvID", "20701"},
                                            {"cctvURL", "http://pictures.test/20701.jpg"},
                                            {"cctcSmallURL", ""},
                                            {"x", "118.490000"},
                                            {"y", ""},
                                            {"modified", "2026-12-12 09:30:00"}};

// The rows show how differently the lists read one record. The null latitude becomes an empty y
// for the cameras of a road or a region, but leaves y out for fetchAllCamera and fetchAllRamp. The
// modified time is kept for the cameras of roads and dropped for those of a region. Where a row
// holds an id, the number 20701 has become text. Building the table sends nothing, as recordsOf
// only stores the operation until call runs.
const std::vector<CameraOperation>& cameraOperations() {
    static const std::vector<CameraOperation> operations = {
        {"poi/fetchCameraRoads",
         {},
         recordsOf<EtyRoad>(G::getAllRoad),
         {{"roadName", "滨江路"}, {"cctvNum", ""}}},
        {"poi/fetchCameraByName",
         {{"roadname", "滨江路"}},
         recordsOf<EtyCCTV>([](auto c) { G::getCCTVByRoad(EtyRoad::createNew("滨江路"), c); }),
         kNullSafeCameraWithModified},
        {"poi/fetchCameraRegions", {}, recordsOf<EtyRegion>(G::getAllRegion), {{"regionName", "滨江区"}}},
        {"poi/fetchCameraByRegion",
         {{"region", "滨江区"}},
         recordsOf<EtyCCTV>([](auto c) { G::getCCTVByRegion(EtyRegion::createNew("滨江区"), c); }),
         {{"roadName", "滨江路"},
          {"cctvName", ""},
          {"cctvID", "20701"},
          {"cctvURL", "http://pictures.test/20701.jpg"},
          {"cctcSmallURL", ""},
          {"x", "118.490000"},
          {"y", ""}}},
        {"poi/fetchAllCamera",
         {},
         recordsOf<EtyCCTV>(G::fetchAllCamera),
         {{"roadName", "滨江路"},
          {"cctvID", "20701"},
          {"cctvURL", "http://pictures.test/20701.jpg"},
          {"x", "118.490000"}}},
        {"poi/fetchDigitalPolice",
         {},
         recordsOf<EtyTrafficEyes>(G::fetchAllEPolice),
         {{"trafficEyeID", "20701"},
          {"trafficEyeName", ""},
          {"roadName", "滨江路"},
          {"remark", ""},
          {"region", "滨江区"},
          {"imgPath", ""},
          {"x", "118.490000"},
          {"y", ""}}},
        {"poi/fetchAllRamps",
         {},
         recordsOf<EtyRamp>(G::fetchAllRamp),
         {{"poiid", "20701"}, {"x", "118.490000"}}},
        {"poi/fetchCameraByNameList",
         {{"roadnamelist", "滨江路,建设路"}},
         recordsOf<EtyCCTV>([](auto c) {
             G::getCCTVByRoadList({EtyRoad::createNew("滨江路"), EtyRoad::createNew("建设路")}, c);
         }),
         kNullSafeCameraWithModified},
    };
    return operations;
}

}  // namespace

// All the operations get the same answer, so a difference between their results comes from how
// each one reads it. To cover another list, add a row to cameraOperations; this loop needs no
// change.
TEST_F(CameraEndpoints, EachListPostsItsParametersAndReadsEveryKeyItsOwnWay) {
    for (const CameraOperation& operation : cameraOperations()) {
        server().handle(operation.path, [](const auto&) {
            // The bare text is no object, so it must be passed over without spoiling the list.
            // That is why exactly one record is expected below.
            return Answer::ok(Json::array({kMixedRecord, Json("no record")}));
        });
        // Without this, the request of the previous row could stand in for one that was not sent.
        // With no request at all, the empty default taken below fails on its path instead of
        // reading an empty optional.
        server().clearRequests();
        const std::vector<Fields> records = operation.call();

        const sampleserver::Request sent = server().lastRequest().value_or(sampleserver::Request{});
        EXPECT_EQ(sent.path, operation.path);
        EXPECT_EQ(sent.fields, operation.sent) << operation.path;
        EXPECT_EQ(records, std::vector<Fields>{operation.fromMixedRecord}) << operation.path;
    }
}

// A row without a name would show blank and ask the server for "": every named list leaves it out.
TEST_F(CameraEndpoints, NamedListsLeaveOutRecordsWithoutAUsableName) {
    using Names = std::vector<std::optional<std::string>>;
    struct List {
        const char* path;
        const char* key;
        std::function<Names()> names;
    };
    // Makes a call that fetches a list and takes one name from each record, in the order they
    // came. Operation and name are captured by copy, because the call runs later, in the loop over
    // the lists.
    const auto namesOf = [](auto operation, auto name) {
        return [operation, name] {
            Names names;
            for (const auto& record : testsupport::fetchList(operation)) names.push_back(name(*record));
            return names;
        };
    };
    platform::UserDefaults::standard().setString("totaldeviceid", "1001");  // the routes are the device's
    const List lists[] = {
        {"poi/fetchCameraRoads", "roadname",
         namesOf(std::function<void(ListCallbacks<EtyRoad>)>(G::getAllRoad),
                 [](const EtyRoad& r) { return r.roadName; })},
        {"poi/fetchAroundRoadWithTwelveCamera", "roadname",
         namesOf(std::function<void(ListCallbacks<EtyRoad>)>(G::getNearRoad),
                 [](const EtyRoad& r) { return r.roadName; })},
        {"poi/fetchCameraRegions", "region",
         namesOf(std::function<void(ListCallbacks<EtyRegion>)>(G::getAllRegion),
                 [](const EtyRegion& r) { return r.regionName; })},
        {"poi/fetchBoardRoads", "roadname",
         namesOf(std::function<void(ListCallbacks<EtyVMSRoad>)>(G::getVMSRoad),
                 [](const EtyVMSRoad& r) { return r.roadname; })},
        {"userroute/fetchRouteNames", "routename",
         namesOf(std::function<void(ListCallbacks<EtyMyRoute>)>(G::getAllMyRoute),
                 [](const EtyMyRoute& r) { return r.myRouteName; })},
    };
    // The first entry, an absent value, stands for a record without the key, since the loop below
    // does not set it. The others are set as they are: null, a number, an empty text, blanks only
    // and a boolean.
    const Json unusable[] = {Json(), Json::null(), Json(12), Json(""), Json("  "), Json(true)};
    for (const List& list : lists) {
        Json records = Json::array();
        for (const Json& name : unusable) {
            // The id is the same in each record, so the name alone decides whether a record is
            // kept.
            Json record = Json::object({{"routeid", "5"}});
            if (!name.isAbsent()) record.set(list.key, name);
            records.push(std::move(record));
        }
        // With this one the answer holds seven records, and only this last may come through. It
        // also shows that the unusable ones before it do not end the reading.
        records.push(Json::object({{list.key, "滨江路"}, {"routeid", "5"}}));
        server().handle(list.path, [records](const auto&) { return Answer::ok(records); });
        EXPECT_EQ(list.names(), Names{"滨江路"}) << list.path;
    }
}

TEST_F(CameraEndpoints, RoadNamesTravelAsOneCommaListAndANamelessRoadSendsNothing) {
    struct Case {
        std::vector<std::optional<std::string>> roads;
        std::optional<std::string> sent;
    };
    // No roads at all still send the field, with an empty text, which differs from leaving it out.
    // A nameless road keeps its place: with the middle one of three unnamed, two commas stand
    // between the other names.
    const Case cases[] = {
        {{"人民路", "中山路", "滨江路"}, "人民路,中山路,滨江路"},
        {{"人民路"}, "人民路"},
        {{}, ""},
        {{"人民路", std::nullopt, "滨江路"}, "人民路,,滨江路"},
    };
    for (const Case& c : cases) {
        RecordList<EtyRoad> roads;
        for (const auto& name : c.roads) roads.push_back(EtyRoad::createNew(name));
        // The cameras that come back do not matter here, only the request that the call leaves
        // behind.
        fetch<SharedRecordList<EtyCCTV>>([&](auto cb) { G::getCCTVByRoadList(roads, cb); });
        EXPECT_EQ(server().lastRequest()->field("roadnamelist"), c.sent);
    }
    // For a single road the rule is another one: without a name the field is left out, where the
    // list call above sends an empty place. The fixed empty list keeps the city's own answer to
    // such a request out of the test.
    server().handle("poi/fetchCameraByName", [](const auto&) { return Answer::ok(Json::array()); });
    fetch<SharedRecordList<EtyCCTV>>([](auto c) { G::getCCTVByRoad(EtyRoad::createNew(std::nullopt), c); });
    EXPECT_TRUE(server().lastRequest()->fields.empty());
}

TEST_F(CameraEndpoints, NewestPicturesAreTheLastRecordAsItCame) {
    const Json first = Json::object({{"imagepathfull", "a.jpg"}});
    const Json second = Json::object({{"imagepathfull", "b.jpg"}, {"image2", nullptr}});
    struct Case {
        Answer answer;
        Json expected;
    };
    // Of two records the second comes back whole, its null image2 included, as raw JSON and not as
    // a camera. An empty list and an answer without any data both give an empty object, so a
    // caller can look up keys without a special case.
    const Case cases[] = {
        {Answer::ok(Json::array({first, second})), second},
        {Answer::ok(Json::array()), Json::object()},
        {Answer::withEnvelope(Json::object({{"status", "OK"}})), Json::object()},
    };
    for (const Case& c : cases) {
        server().handle("poi/fetchLatestURLByID", [answer = c.answer](const auto&) { return answer; });
        // Only the id is filled in, which shows that the request needs nothing else from the
        // camera.
        const auto camera = EtyCCTV::createNew({}, {}, "20701", {}, {}, {}, {});
        EXPECT_EQ(fetch<Json>([&](auto cb) { G::getCCTVByCCTV(camera, cb); }), c.expected);
        EXPECT_EQ(server().lastRequest()->fields, (SentFields{{"poiid", "20701"}}));
    }
}

// The lists of the city are checked against each other rather than against fixed values, so the
// city may change its roads and cameras as long as its lists still agree.
TEST_F(CameraEndpoints, TheCityListsItsRoadsCamerasAndPictures) {
    const auto roads = fetch<SharedRecordList<EtyRoad>>(G::getAllRoad);
    ASSERT_GE(roads->size(), 12u);
    size_t cameras = 0;
    for (const auto& road : *roads) {
        const RecordList<EtyCCTV> onRoad = camerasOf(*road->roadName);
        // The count comes as text, so the size is turned into text for the comparison.
        EXPECT_EQ(std::to_string(onRoad.size()), road->cctvNum) << *road->roadName;
        for (const auto& camera : onRoad) EXPECT_EQ(camera->roadName, road->roadName);
        cameras += onRoad.size();
    }
    // The cameras summed road by road must match the full list; one that belongs to no listed
    // road, or that is counted twice, makes the two differ.
    EXPECT_EQ(fetch<SharedRecordList<EtyCCTV>>(G::fetchAllCamera)->size(), cameras);
    EXPECT_GT(cameras, 100u);

    // The second road is fetched first and the first road's cameras are then put in front, so
    // twoRoads ends up in the order in which the joined call names the roads.
    RecordList<EtyCCTV> twoRoads = camerasOf(*roads->at(1)->roadName);
    const RecordList<EtyCCTV> first = camerasOf(*roads->at(0)->roadName);
    twoRoads.insert(twoRoads.begin(), first.begin(), first.end());
    const auto joined = fetch<SharedRecordList<EtyCCTV>>([&](auto c) {
        G::getCCTVByRoadList({roads->at(0), roads->at(1)}, c);
    });
    // The lists are compared field by field, because the two fetches make separate record objects.
    // The order counts too: all cameras of the first road, then those of the second.
    EXPECT_EQ(camerafields::ofEach(*joined), camerafields::ofEach(twoRoads));

    // The newest picture and the two before it are pictures the city serves.
    const Json newest = fetch<Json>([&](auto c) { G::getCCTVByCCTV(first.front(), c); });
    for (const char* key : {"imagepathfull", "image2", "image3"}) {
        const auto picture = pictureAt(GlobalFunction::getSaveString(newest[key]));
        ASSERT_NE(picture, nullptr) << key;
        EXPECT_EQ(picture->width(), 352);
    }
}

// The names are gathered into sets first, so each camera's road and region can be looked up among
// those the city lists. A camera that points at an unknown road would not be found under any road
// on a screen.
TEST_F(CameraEndpoints, EnforcementCamerasAndRampsLieAlongTheCityRoads) {
    const auto roads = fetch<SharedRecordList<EtyRoad>>(G::getAllRoad);
    std::set<std::string> roadNames;
    for (const auto& road : *roads) roadNames.insert(*road->roadName);
    const auto regions = fetch<SharedRecordList<EtyRegion>>(G::getAllRegion);
    std::set<std::string> regionNames;
    for (const auto& region : *regions) regionNames.insert(*region->regionName);

    const auto eyes = fetch<SharedRecordList<EtyTrafficEyes>>(G::fetchAllEPolice);
    // Without this an empty list would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(eyes->empty());
    for (const auto& eye : *eyes) {
        EXPECT_TRUE(roadNames.contains(*eye->roadName));
        EXPECT_TRUE(regionNames.contains(*eye->region));
        EXPECT_TRUE(eye->trafficEyeType == "4001" || eye->trafficEyeType == "4002" ||
                    eye->trafficEyeType == "4003");
        // A limit that does not start with a number makes stoi throw, which fails the test just as
        // a limit of 0 does.
        EXPECT_GT(std::stoi(*eye->getLimitSpeed()), 0) << *eye->remark;
    }
    EXPECT_FALSE(
        fetch<SharedRecordList<EtyCCTV>>([&](auto c) { G::getCCTVByRegion(regions->front(), c); })->empty());
    const auto ramps = fetch<SharedRecordList<EtyRamp>>(G::fetchAllRamp);
    ASSERT_FALSE(ramps->empty());
    // These are optional texts, so the check asks for a value to be there and not for what it
    // says.
    for (const auto& ramp : *ramps) EXPECT_TRUE(ramp->name && ramp->x && ramp->y && ramp->poiid);
}

// The city stands at the minute its clock is held at, whatever the real clock says meanwhile, so two
// fetches in one test point at the same pictures.
TEST_F(CameraEndpoints, PictureAddressesCarryTheMinuteTheCityIsHeldAt) {
    const std::string road = sampleserver::cityMap().roads.front().name;
    // Both held minutes lie in the past, so an address stamped from the real clock cannot match.
    // If the clock stands at minute 1000, the rounds hold 997 and 998, and the real minute only
    // moves further away.
    const std::int64_t earlier = sampleserver::wallClockMinute() - 3;
    for (const std::int64_t held : {earlier, earlier + 1}) {
        // The minute must be held before the cameras are fetched, since their addresses are what
        // carries it.
        sampleserver::pinCurrentMinute(held);
        const auto cameras = camerasOf(road);
        ASSERT_FALSE(cameras.empty());
        for (const auto& camera : cameras)
            EXPECT_TRUE(camera->cctvURL.value_or("").ends_with("?t=" + std::to_string(held)))
                << camera->cctvURL.value_or("");
    }
}

TEST_F(CameraEndpoints, AStampedPictureAddressKeepsShowingItsMinute) {
    using namespace sampleserver;
    const CityCamera& camera = cityCameras().cameras.front();
    // The address asks for a picture five minutes old, so a server that ignored the stamp and drew
    // the current minute would be caught by the comparison at the end.
    const std::int64_t earlier = currentMinute() - 5;
    const std::string address = snapshotUrl(server().baseUrl(), camera, Shot::Second, earlier);
    std::optional<platform::Bytes> fetched;
    // A failed download also calls back, with no bytes, so the end needs its own flag; waiting for
    // fetched to fill would make a failure look like a download still under way.
    bool ended = false;
    platform::httpGetBytes(address, [&](std::optional<platform::Bytes> bytes) {
        fetched = std::move(bytes);
        ended = true;
    });
    ASSERT_TRUE(waitForMain([&] { return ended; }));
    // The expected picture is drawn here from the same camera, shot and minute and compared byte
    // by byte, so drawing it must give the same bytes each time.
    EXPECT_EQ(fetched, cameraSnapshot(camera, Shot::Second, earlier)) << address;
}
