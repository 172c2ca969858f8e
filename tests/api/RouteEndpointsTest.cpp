// The device's camera routes and the demonstration route, against the sample city.
#include "api/GlobalDatas.h"
#include "model/GlobalFunction.h"
#include "platform/core/UserDefaults.h"
#include "tests/api/CameraRecordFields.h"
#include "tests/support/samplecity/SampleCityTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

using camerafields::Fields;
using platform::Json;
using sampleserver::Answer;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::fetch;
using testsupport::SampleCityTest;

namespace {

using G = GlobalDatas;
using SentFields = std::map<std::string, std::string>;
using Ids = std::vector<std::optional<std::string>>;

// Fixes the names and lets the two values vary that route data is made of, the camera's id and its
// place in the route. Either may be missing.
std::shared_ptr<EtyCCTV> stop(std::optional<std::string> id, std::optional<std::string> seq) {
    return EtyCCTV::createNew("中山路", "中山路口", std::move(id), {}, {}, {}, {}, std::move(seq));
}

// Sets a camera list even when there are no stops. An empty list says that the route has no
// cameras, whereas a route made by createNew alone has unknown ones, and the app refuses to send
// that as an edit.
std::shared_ptr<EtyMyRoute> routeOf(std::optional<std::string> name, std::optional<std::string> id,
                                    EtyCCTVList stops) {
    auto route = EtyMyRoute::createNew(std::move(name), std::move(id));
    route->myRouteCCTVEtys = std::make_shared<EtyCCTVList>(std::move(stops));
    return route;
}

// Keeps the order and also the missing ids, so a comparison notices both.
Ids idsOf(const RecordList<EtyCCTV>& cameras) {
    Ids ids;
    for (const auto& camera : cameras) ids.push_back(camera->cctvID);
    return ids;
}

// One record with a key of every route answer: "imagepathsimple" missing, several keys null.
const Json kMixedRecord = Json::object({{"routename", "上班路线"},
                                        {"routeid", 7},
                                        {"roadname", "中山路"},
                                        {"poiname", nullptr},
                                        {"poiid", "20205"},
                                        {"imagepathfull", "http://pictures.test/20205.jpg"},
                                        {"longitude", "118.400000"},
                                        {"latitude", nullptr},
                                        {"seq", "3"}});

// What a camera keeps of the mixed record. The null poiname and latitude and the missing simple
// picture path have no entry, and the route's own name and id are not among the camera's fields.
const Fields kRouteCamera = {{"roadName", "中山路"},
                             {"cctvID", "20205"},
                             {"cctvURL", "http://pictures.test/20205.jpg"},
                             {"x", "118.400000"},
                             {"routeSeq", "3"}};

// Describes one operation: where it posts, exactly what it sends and which records it makes of the
// mixed answer.
struct RouteOperation {
    const char* path;
    SentFields sent;
    std::function<std::vector<Fields>()> call;
    std::vector<Fields> fromMixedRecord;  // nothing for the writes
};

// Made anew for each call, with one camera, so the expected route data stays short.
std::shared_ptr<EtyMyRoute> workRoute() {
    return routeOf("上班路线", "12", {stop("20205", "1")});
}

const std::vector<RouteOperation>& routeOperations() {
    // Turns a list operation into a function that runs it later and returns the fields of its
    // records. It captures the operation by value because the table outlives this call. The
    // std::function types used below name the callback type, which fetch could not work out from a
    // generic lambda.
    const auto routes = [](auto operation) {
        return [operation] { return camerafields::ofEach(*fetch(operation)); };
    };
    // The fields are compared as text, so the layout counts here: two spaces for each level, a
    // space on both sides of the colon, and poiid before seq.
    const std::string routeData = "[\n  {\n    \"poiid\" : \"20205\",\n    \"seq\" : \"1\"\n  }\n]";
    static const std::vector<RouteOperation> operations = {
        {"userroute/fetchRouteNames",
         {{"totaldeviceid", "1001"}},
         routes(std::function<void(ListCallbacks<EtyMyRoute>)>(G::getAllMyRoute)),
         {{{"myRouteName", "上班路线"}, {"myRouteID", "7"}}}},
        {"userroute/fetchRouteImageByRouteID",
         {{"totaldeviceid", "1001"}, {"routeid", "12"}},
         routes(std::function<void(ListCallbacks<EtyCCTV>)>(
             [](auto c) { G::getRouteCCTVWithRouteName(workRoute(), c); })),
         {kRouteCamera}},
        {"userroute/fetchDemoRouteImageByRouteID",
         {{"routeid", "12"}},
         [] {
             // The result holds a route name beside the list, so it cannot go through the routes
             // helper. This operation is expected to send no device id, as the demonstration route
             // is the same for everybody.
             const auto demo =
                 fetch<DemoRouteResult>([](auto c) { G::getDemoRouteCCTVWithRouteName(workRoute(), c); });
             return camerafields::ofEach(*demo.list);
         },
         {kRouteCamera}},
        {"userroute/addUserRoute",
         {{"totaldeviceid", "1001"}, {"routename", "上班路线"}, {"routedata", routeData}},
         [] {
             // The test answers with a list, which names no route id, and such a creation ends in
             // failure. runToEnd accepts that outcome, since the request is what matters here.
             testsupport::runToEnd<Json>([](auto c) { G::addRouteWithRouteEty(workRoute(), c); });
             return std::vector<Fields>{};
         },
         {}},
        {"userroute/deleteUserRouteByRouteID",
         {{"totaldeviceid", "1001"}, {"routeid", "12"}},
         [] {
             fetch<void>([](auto c) { G::deleteRouteWithRouteEty(workRoute(), c); });
             return std::vector<Fields>{};
         },
         {}},
        {"userroute/editUserRoute",
         {{"totaldeviceid", "1001"}, {"routeid", "12"}, {"routename", "上班路线"}, {"routedata", routeData}},
         [] {
             fetch<void>([](auto c) { G::editRouteWithRouteEty(workRoute(), c); });
             return std::vector<Fields>{};
         },
         {}},
    };
    return operations;
}

class RouteEndpoints : public SampleCityTest {
protected:
    // Requests take the device id from this setting, so storing another one in the middle of a
    // test makes the app act as another device.
    static void storeDeviceID(const std::string& id) {
        platform::UserDefaults::standard().setString("totaldeviceid", id);
    }
    // Returns the text exactly as it was posted. A missing field gives "(none)", which is no JSON
    // list and so cannot be mistaken for an empty route.
    static std::string routeDataSentBy(const std::shared_ptr<EtyMyRoute>& route) {
        fetch<void>([&](auto c) { G::editRouteWithRouteEty(route, c); });
        return server().lastRequest()->field("routedata").value_or("(none)");
    }
};

}  // namespace

TEST_F(RouteEndpoints, EachOperationPostsItsParametersAndReadsEveryValueAsItCame) {
    storeDeviceID("1001");
    for (const RouteOperation& operation : routeOperations()) {
        // The same answer serves reads and writes. Its second item is not a record, and the
        // expected lists have one entry each, so it must be skipped.
        server().handle(operation.path, [](const auto&) {
            return Answer::ok(Json::array({kMixedRecord, Json("no record")}));
        });
        server().clearRequests();
        const std::vector<Fields> records = operation.call();
        EXPECT_EQ(server().lastRequest()->path, operation.path);
        // The whole map is compared, so a parameter too many fails too.
        EXPECT_EQ(server().lastRequest()->fields, operation.sent) << operation.path;
        EXPECT_EQ(records, operation.fromMixedRecord) << operation.path;
    }
}

TEST_F(RouteEndpoints, RouteDataListsTheCamerasInListOrderAsReadableJson) {
    storeDeviceID("1001");
    // A fixed answer stands in front of the city, which would otherwise judge the routes itself,
    // among them one with a camera that has no id.
    server().handle("userroute/editUserRoute", [](const auto&) { return Answer::ok(Json::object()); });
    struct Case {
        EtyCCTVList stops;
        Json expected;
    };
    // The first route lists places 2, 1, 3 and must be sent in that order, not sorted by seq. The
    // last one shows that a missing id or place leaves its key out instead of sending null or an
    // empty text.
    const Case cases[] = {
        {{stop("20202", "2"), stop("20201", "1"), stop("20203", "3")},
         Json::array({Json::object({{"poiid", "20202"}, {"seq", "2"}}),
                      Json::object({{"poiid", "20201"}, {"seq", "1"}}),
                      Json::object({{"poiid", "20203"}, {"seq", "3"}})})},
        {{}, Json::array()},
        {{stop(std::nullopt, "1"), stop("20202", std::nullopt)},
         Json::array({Json::object({{"seq", "1"}}), Json::object({{"poiid", "20202"}})})},
    };
    for (const Case& c : cases) {
        const std::string sent = routeDataSentBy(routeOf("上班路线", "12", c.stops));
        EXPECT_EQ(Json::parse(sent), c.expected) << sent;
        // A route with cameras is spread over several lines, while the empty list is sent on one.
        EXPECT_EQ(sent.find('\n') != std::string::npos, !c.stops.empty()) << sent;
    }
}

TEST_F(RouteEndpoints, TheDemonstrationRouteIsNamedByItsFirstRecord) {
    const Json camera = Json::object({{"poiid", "20101"}, {"seq", "1"}});
    // Both copies are made before either gets a name, so camera itself stays without one.
    Json named = camera, renamed = camera;
    named.set("routename", "示范路线");
    renamed.set("routename", "另一个名字");
    struct Case {
        Json data;
        size_t cameras;
        std::optional<std::string> routeName;
    };
    // The name comes from the first record that has one: "示范路线" wins over the later name, and in
    // the second case the nameless first record is passed over. With no records or no data there
    // is no name.
    const Case cases[] = {
        {Json::array({named, renamed}), 2, "示范路线"},
        {Json::array({camera, renamed}), 2, "另一个名字"},
        {Json::array(), 0, std::nullopt},
        {Json(), 0, std::nullopt},
    };
    storeDeviceID("1001");
    for (const Case& c : cases) {
        server().handle("userroute/fetchDemoRouteImageByRouteID",
                        [&](const auto&) { return Answer::ok(c.data); });
        const auto demo = fetch<DemoRouteResult>(
            [](auto cb) { G::getDemoRouteCCTVWithRouteName(EtyMyRoute::createNew({}, "1"), cb); });
        // Even an answer without data has to give a list, empty but not null.
        ASSERT_NE(demo.list, nullptr);
        EXPECT_EQ(demo.list->size(), c.cameras);
        EXPECT_EQ(demo.routeName, c.routeName);
    }
    // The city's own demonstration route, everybody's, in its order.
    sampleserver::registerSampleCity(server());
    // With the city's handlers registered again, they replace the fixed answers of the loop, and
    // the same call now reads real records.
    const auto demo = fetch<DemoRouteResult>(
        [](auto cb) { G::getDemoRouteCCTVWithRouteName(EtyMyRoute::createNew({}, "1"), cb); });
    ASSERT_GE(demo.list->size(), 4u);
    EXPECT_TRUE(demo.routeName.has_value());
    EXPECT_EQ(demo.list->front()->routeSeq, "1");
}

// A route without a usable id has no cameras to ask for; a camera list cannot be read for it.
TEST_F(RouteEndpoints, NothingIsAskedForARouteWithoutAnId) {
    storeDeviceID("1001");
    // Missing, empty and blank ids are treated alike: a space is not a usable id.
    for (const std::optional<std::string>& id : Ids{std::nullopt, "", " "}) {
        CallbackLog log;
        G::getRouteCCTVWithRouteName(routeOf("上班路线", id, {}), log.callbacks<SharedRecordList<EtyCCTV>>());
        EXPECT_TRUE(log.waitForEnd());
        EXPECT_EQ(log.calls(), (Calls{"failure", "finally"}));
    }
    // The failure has already been reported; this wait is for a request that might still be on its
    // way.
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(requestsTo("userroute/fetchRouteImageByRouteID").empty());
}

// An "OK" that does not name the new route's id leaves the app with a route it cannot use.
TEST_F(RouteEndpoints, ACreationAnsweredWithoutARouteIdIsAFailure) {
    storeDeviceID("1001");
    // The id is missing, null or empty, then the data is not an object, and finally there is no
    // data at all.
    const Json answers[] = {Json::object(), Json::object({{"routeid", nullptr}}),
                            Json::object({{"routeid", ""}}), Json("OK"), Json()};
    for (const Json& data : answers) {
        server().handle("userroute/addUserRoute", [data](const auto&) { return Answer::ok(data); });
        const CallbackLog log =
            testsupport::runToEnd<Json>([](auto c) { G::addRouteWithRouteEty(workRoute(), c); });
        EXPECT_EQ(log.calls(), (Calls{"failure", "finally"})) << data.dump();
    }
    server().handle("userroute/addUserRoute", [](const auto&) {
        return Answer::ok(Json::object({{"routeid", 31}}));
    });
    // A number is accepted as an id and handed on as a number; turning it into text is left to the
    // caller.
    EXPECT_EQ(fetch<Json>([](auto c) { G::addRouteWithRouteEty(workRoute(), c); })["routeid"], Json(31));
}

// A rename sends the whole route; while its cameras are unknown that would empty it on the server.
TEST_F(RouteEndpoints, ARouteWhoseCamerasAreUnknownIsNotRewritten) {
    storeDeviceID("1001");
    // createNew sets no camera list, unlike routeOf with no stops, which does send an empty list.
    const CallbackLog log = testsupport::runToEnd<void>(
        [](auto c) { G::editRouteWithRouteEty(EtyMyRoute::createNew("新名字", "12"), c); });
    EXPECT_EQ(log.calls(), (Calls{"failure", "finally"}));
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    EXPECT_TRUE(requestsTo("userroute/editUserRoute").empty());
}

TEST_F(RouteEndpoints, ADevicesRoutesRoundTripThroughTheCity) {
    storeDeviceID("1001");
    // The list order 20202, 20201, 20301 differs from the places 2, 1, 3 on purpose, so that the
    // reading below shows which of the two the city goes by.
    const auto route =
        routeOf("上班路线", std::nullopt, {stop("20202", "2"), stop("20201", "1"), stop("20301", "3")});
    const Json added = fetch<Json>([&](auto c) { G::addRouteWithRouteEty(route, c); });
    // The later calls identify the route by this id. getSaveString makes it text, whether the city
    // sent a number or a string.
    route->myRouteID = GlobalFunction::getSaveString(added["routeid"]);
    ASSERT_FALSE(route->myRouteID->empty());

    const auto routes = fetch<SharedRecordList<EtyMyRoute>>(G::getAllMyRoute);
    EXPECT_EQ(camerafields::ofEach(*routes),
              (std::vector<Fields>{{{"myRouteName", "上班路线"}, {"myRouteID", *route->myRouteID}}}));
    // Asks the city again at each call and refers to the route, so it can be used both before and
    // after the edit.
    const auto cameras = [&] {
        return *fetch<SharedRecordList<EtyCCTV>>([&](auto c) { G::getRouteCCTVWithRouteName(route, c); });
    };
    EXPECT_EQ(idsOf(cameras()), (Ids{"20201", "20202", "20301"}));  // by their place in the route

    route->myRouteName = "回家路线";
    // The new list replaces the old one completely: 20202 has to disappear, and 20301 moves to the
    // front because it now has place 1.
    route->myRouteCCTVEtys =
        std::make_shared<EtyCCTVList>(EtyCCTVList{stop("20301", "1"), stop("20201", "2")});
    fetch<void>([&](auto c) { G::editRouteWithRouteEty(route, c); });
    EXPECT_EQ(idsOf(cameras()), (Ids{"20301", "20201"}));
    EXPECT_EQ(fetch<SharedRecordList<EtyMyRoute>>(G::getAllMyRoute)->front()->myRouteName, "回家路线");

    // Routes belong to a device. Another id sees none, and the first one has to be stored again
    // before the deletion, which is sent under the current id.
    storeDeviceID("1002");
    EXPECT_TRUE(fetch<SharedRecordList<EtyMyRoute>>(G::getAllMyRoute)->empty());
    storeDeviceID("1001");
    fetch<void>([&](auto c) { G::deleteRouteWithRouteEty(route, c); });
    EXPECT_TRUE(fetch<SharedRecordList<EtyMyRoute>>(G::getAllMyRoute)->empty());

    // Here the refusal comes from the city itself, and it must reach the caller as a failure and
    // not as a route without an id.
    CallbackLog refused;  // a camera the city does not have
    G::addRouteWithRouteEty(routeOf("错误路线", std::nullopt, {stop("no such camera", "1")}),
                            refused.callbacks<Json>());
    EXPECT_TRUE(refused.waitForEnd());
    EXPECT_EQ(refused.calls(), (Calls{"failure", "finally"}));
}
