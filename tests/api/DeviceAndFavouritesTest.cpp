/*
 * Checks how a device gets its id from the sample city and how favourites, reports, routes and
 * orders travel under that id. A test prepares the stored id, a server fault or a canned answer
 * first, runs an operation to its last callback, and then compares the callback order, the result
 * and the request the server saw. The id lives in the user defaults under "totaldeviceid", so
 * storing another value makes the next request speak for another device. The bundle data and the
 * home folder are shared by the process as well, and the tests that swap them put them back.
 */
#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "model/EtyCCTV.h"
#include "model/EtyModal.h"
#include "model/EtyMyRoute.h"
#include "model/EtyReportNew.h"
#include "model/EtySimplyPic.h"
#include "model/EtyTraffOrder.h"
#include "model/EtyVMS.h"
#include "model/EventReportNearbyEty.h"
#include "model/MyUIDevice.h"
#include "platform/core/AppHome.h"
#include "platform/core/BundleInfo.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityDiagrams.h"
#include "tools/sample-server/CitySigns.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using platform::Json;
using sampleserver::Answer;
using testsupport::CallbackLog;
using testsupport::Calls;
using testsupport::fetch;
using testsupport::runToEnd;
using testsupport::SampleCityTest;

namespace {

class DeviceAndFavourites : public SampleCityTest {
protected:
    // Sets the id directly, without a registration request, so that a test can choose which device
    // the following requests belong to.
    static void storeDeviceID(const std::string& id) {
        platform::UserDefaults::standard().setString("totaldeviceid", id);
    }
    // The device's id as the sample city hands it out.
    static std::string registerDevice() {
        // The answer is read as raw JSON. An id that is missing or not text gives an empty string,
        // which the registration test rejects.
        const Json device = fetch<Json>(GlobalDatas::registerDeviceNew);
        const std::string* id = device["totaldeviceid"].asString();
        return id ? *id : std::string();
    }
    // The log is passed in only to make sure the operation has ended, since before that the last
    // request might belong to something else. If the server saw no request, an empty one is
    // returned and the caller's field checks fail instead of the program.
    sampleserver::Request lastRequestAfter(const CallbackLog& log) {
        EXPECT_TRUE(log.ended());
        return server().lastRequest().value_or(sampleserver::Request{});
    }
};

// Carries nothing but the id, which is what the like and dislike tests compare on the server side;
// the other fields stay unset.
std::shared_ptr<EtyCCTV> cameraWithID(const std::string& id) {
    return EtyCCTV::createNew(std::nullopt, std::nullopt, id, std::nullopt, std::nullopt, std::nullopt,
                              std::nullopt);
}

std::shared_ptr<EtyVMS> signWithID(const std::string& id) {
    auto sign = std::make_shared<EtyVMS>();
    sign->poiid = id;
    return sign;
}

// The id is the second argument here, unlike the camera's, where it is the third.
std::shared_ptr<EtySimplyPic> diagramWithID(const std::string& id) {
    return EtySimplyPic::createNew(std::nullopt, id, std::nullopt, std::nullopt);
}

// Picks one field out of each record through a member pointer, in list order. The values stay
// optional, so a record without an id shows up as an empty entry and makes the comparison fail
// instead of vanishing.
template <class T>
std::vector<std::optional<std::string>> idsOf(const SharedRecordList<T>& list,
                                              std::optional<std::string> T::*id) {
    std::vector<std::optional<std::string>> ids;
    for (const auto& record : *list) ids.push_back((*record).*id);
    return ids;
}

using Ids = std::vector<std::optional<std::string>>;

}  // namespace

TEST_F(DeviceAndFavourites, RegistrationGivesTheSameIdToTheSameDevice) {
    const std::string first = registerDevice();
    EXPECT_FALSE(first.empty());
    // Nothing is stored between the two calls, so the equality rests on what the device sends
    // about itself.
    EXPECT_EQ(registerDevice(), first);

    const sampleserver::Request sent = *server().lastRequest();
    EXPECT_EQ(sent.path, "device/deviceRegister");
    EXPECT_EQ(sent.field("deviceuid"), MyUIDevice::uuidValue());
    EXPECT_EQ(sent.field("appname"), "畅行交警");
    EXPECT_EQ(sent.field("devicetype"), "ios");
}

TEST_F(DeviceAndFavourites, APackageWithoutADisplayNameRegistersWithoutAppName) {
    // The main bundle is global to the process. A copy without the display name replaces it for
    // one registration, and the usual one goes back before the checks.
    const platform::BundleInfo usual = platform::BundleInfo::main();
    platform::BundleInfo nameless = usual;
    nameless.displayName.reset();
    platform::BundleInfo::setMain(nameless);
    registerDevice();
    platform::BundleInfo::setMain(usual);

    const sampleserver::Request sent = *server().lastRequest();
    // The ordinary registration names deviceuid, appname and devicetype. Without a display name
    // the appname field is left out altogether, not sent empty, which leaves two.
    EXPECT_EQ(sent.fields.size(), 2u);
    EXPECT_FALSE(sent.field("appname").has_value());
    EXPECT_EQ(sent.field("devicetype"), "ios");
}

TEST_F(DeviceAndFavourites, PushRegistrationsCompleteAsTheirAnswersSay) {
    const CallbackLog push = runToEnd<void>([](auto c) {
        GlobalDatas::registerDeviceWithDeviceUID("u1", "c1", "畅行交警", std::nullopt, "token", "n", "iPhone",
                                                 "7.1", "1", "1", "1", "0", c);
    });
    EXPECT_EQ(push.calls(), (Calls{"completed", "finally"}));
    const sampleserver::Request sent = *server().lastRequest();
    EXPECT_EQ(sent.fields.size(), 11u);  // only the absent app version is left out
    EXPECT_EQ(sent.field("development"), "0");

    const CallbackLog total = runToEnd<Json>(
        [](auto c) { GlobalDatas::registerTotalDeviceWithDeviceUID("u1", "c1", "畅行交警", c); });
    const CallbackLog update = runToEnd<Json>(
        [](auto c) { GlobalDatas::updateDeviceUserIDWithDeviceUID("u1", std::nullopt, "畅行交警", c); });
    // Both calls name the same device uid, "u1", and must yield the same data, although the second
    // one gives no client id.
    EXPECT_EQ(total.result<Json>(), update.result<Json>());
    EXPECT_FALSE(server().lastRequest()->field("clientid").has_value());

    // The fault must turn the same operation into a failure: an answer arriving is not enough for
    // completion. The call also shows that all values after the device uid may be absent.
    server().setFault("device/iosPushRegister", sampleserver::Fault::LowerCaseOk);
    const CallbackLog refused = runToEnd<void>([](auto c) {
        GlobalDatas::registerDeviceWithDeviceUID("u1", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, c);
    });
    EXPECT_EQ(refused.calls(), (Calls{"failure", "finally"}));
}

TEST_F(DeviceAndFavourites, TheStoredIdIsReadWhenEachRequestIsMade) {
    // Changes the id between two otherwise equal requests. A client that remembered the first id
    // would send "1001" again in the second pass.
    for (const std::string id : {"1001", "1002"}) {
        storeDeviceID(id);
        const CallbackLog log =
            runToEnd<SharedRecordList<EtyCCTV>>([](auto cb) { GlobalDatas::fetchCCTVLiked(cb); });
        EXPECT_EQ(log.calls(), (Calls{"completed", "finally"}));
        EXPECT_EQ(lastRequestAfter(log).field("totaldeviceid"), id);
    }
}

// A device without an id registers before each of these; while the server will not register it, they
// send nothing of their own.
TEST_F(DeviceAndFavourites, DeviceReadsAndWritesWaitForAnIdAndSendNothingBefore) {
    // Makes registration fail for the whole test, so no operation below can obtain an id.
    server().setFault("device/deviceRegister", sampleserver::Fault::ServerError);
    const auto route = EtyMyRoute::createNew("上班", "7");
    route->myRouteCCTVEtys = std::make_shared<EtyCCTVList>();
    const auto order = EtyTraffOrder::createNew(Json("O1"));
    const auto report = std::make_shared<EtyReportNew>();
    const auto event = std::make_shared<EventReportNearbyEty>();
    using Write = std::function<void(AckCallbacks)>;
    // Each entry wraps one operation behind the same callback type, so the loop below can treat
    // reads and writes alike. The names serve only as labels for failed checks.
    const std::vector<std::pair<const char*, Write>> writes = {
        {"likeCCTV", [](auto c) { GlobalDatas::likeCCTV(cameraWithID("1"), c); }},
        {"dislikeCCTV", [](auto c) { GlobalDatas::dislikeCCTV(cameraWithID("1"), c); }},
        {"likeSimpleImage", [](auto c) { GlobalDatas::likeSimpleImage(diagramWithID("1"), c); }},
        {"dislikeSimpleImage", [](auto c) { GlobalDatas::dislikeSimpleImage(diagramWithID("1"), c); }},
        {"likeVMS", [](auto c) { GlobalDatas::likeVMS(signWithID("1"), c); }},
        {"dislikeVMS", [](auto c) { GlobalDatas::dislikeVMS(signWithID("1"), c); }},
        {"addRoute",
         [&](auto c) {
             // This operation completes with another type than the plain acknowledgement, so only
             // failure and finally are passed on. A wrong completion would still be noticed: the
             // log would then hold "finally" alone. The other entries that pick out these two
             // callbacks work the same way.
             GlobalDatas::addRouteWithRouteEty(route, {.failure = c.failure, .finally = c.finally});
         }},
        {"deleteRoute", [&](auto c) { GlobalDatas::deleteRouteWithRouteEty(route, c); }},
        {"editRoute", [&](auto c) { GlobalDatas::editRouteWithRouteEty(route, c); }},
        {"addLinkOrder",
         [&](auto c) {
             GlobalDatas::addLinkOrderWithEtyTraffOrder(order, "c1",
                                                        {.failure = c.failure, .finally = c.finally});
         }},
        {"editLinkOrder", [&](auto c) { GlobalDatas::editLinkOrderWithEtyTraffOrder(order, "c1", c); }},
        {"deleteLinkOrder", [&](auto c) { GlobalDatas::deleteLinkOrderWithEtyTraffOrder(order, c); }},
        {"uploadDeviceErrorNew", [&](auto c) { GlobalDatas::uploadDeviceErrorNewWithEventEty(report, c); }},
        {"uploadCongestion", [&](auto c) { GlobalDatas::uploadCongestionWithEventEty(event, nullptr, c); }},
        {"uploadDeviceError", [&](auto c) { GlobalDatas::uploadDeviceErrorWithEventEty(event, nullptr, c); }},
        {"uploadCrashEvent", [&](auto c) { GlobalDatas::uploadCrashEventWithEventEty(event, nullptr, c); }},
        {"uploadSuggestion",
         [](auto c) { GlobalDatas::uploadSuggestionWithContent("建议", "a@b.cn", "c1", c); }},
        {"uploadDeviceErrorWithReport", [&](auto c) { GlobalDatas::uploadDeviceErrorWithReport(report, c); }},
        {"uploadTrafficCrashWithReport",
         [&](auto c) { GlobalDatas::uploadTrafficCrashWithReport(report, c); }},
        {"uploadCongestionReportWithReport",
         [&](auto c) { GlobalDatas::uploadCongestionReportWithReport(report, c); }},
        // The device's own data is read under its id too.
        {"fetchCCTVLiked",
         [](auto c) { GlobalDatas::fetchCCTVLiked({.failure = c.failure, .finally = c.finally}); }},
        {"getLikedSimpleImage",
         [](auto c) { GlobalDatas::getLikedSimpleImage({.failure = c.failure, .finally = c.finally}); }},
        {"fetchVMSLiked",
         [](auto c) { GlobalDatas::fetchVMSLiked({.failure = c.failure, .finally = c.finally}); }},
        {"fetchLinkOrder",
         [](auto c) { GlobalDatas::fetchLinkOrder({.failure = c.failure, .finally = c.finally}); }},
        {"getAllMyRoute",
         [](auto c) { GlobalDatas::getAllMyRoute({.failure = c.failure, .finally = c.finally}); }},
        {"getRouteCCTVWithRouteName",
         [&](auto c) {
             GlobalDatas::getRouteCCTVWithRouteName(route, {.failure = c.failure, .finally = c.finally});
         }},
    };
    for (const auto& [name, write] : writes) {
        // Drops the requests of the previous entry, so that the paths collected below belong to
        // this operation alone.
        server().clearRequests();
        CallbackLog log;
        write(log.callbacks<void>());
        // Callbacks must arrive after the call has returned, even when the outcome is a failure.
        // Callers may thus finish their own setup before any callback runs.
        EXPECT_TRUE(log.calls().empty()) << name << " called back inside its own call";
        EXPECT_TRUE(log.waitForEnd()) << name;
        EXPECT_EQ(log.calls(), (Calls{"failure", "finally"})) << name;
        EXPECT_EQ(log.msg(), Json(ApiRequest::kUnregisteredDeviceMessage)) << name;
        // The callbacks may be over while a request is still on its way. Waiting for quiet gives a
        // request sent by mistake the time to show up in the list.
        ASSERT_TRUE(testsupport::waitUntilQuiet());
        std::vector<std::string> paths;
        for (const auto& request : server().requests()) paths.push_back(request.path);
        // Exactly one registration attempt and nothing else: the operation neither retries nor
        // goes out without an id.
        EXPECT_EQ(paths, (std::vector<std::string>{"device/deviceRegister"})) << name;
    }
}

// A home whose preferences cannot be written (its root is no folder at all) still keeps the id the server
// gave for the rest of the session: favourites go under it, and no second registration is needed.
TEST_F(DeviceAndFavourites, AnIdThatCannotBeWrittenToDiskServesTheRestOfTheSession) {
    // The link points to a device file, so no folder or file can be created beneath it and saving
    // the preferences fails.
    const auto noFolder = home() / "no-folder";
    std::filesystem::create_symlink("/dev/zero", noFolder);
    platform::AppHome::setRoot(noFolder);
    EtyModal::registerTotalDeviceid();
    ASSERT_TRUE(testsupport::waitUntilQuiet());
    // Read while the home is still unusable, so the value cannot have come from a preferences file
    // there.
    const auto id = EtyModal::getTotalDeviceID();
    // Forgets the registration, so the count of one below covers the like alone and a second
    // registration would be seen.
    server().clearRequests();
    const CallbackLog liked = runToEnd<void>(
        [](auto c) { GlobalDatas::likeCCTV(cameraWithID(sampleserver::cityCameras().cameras[0].id), c); });
    // Put back before the checks below, because a failing ASSERT leaves the test body at once.
    platform::AppHome::setRoot(home());
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(liked.calls(), (Calls{"completed", "finally"}));
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests().front().path, "poi/likeCamera");
    EXPECT_EQ(server().requests().front().field("totaldeviceid"), id);
}

TEST_F(DeviceAndFavourites, LikesAndDislikesRoundTripPerDeviceAsTheCitysRecords) {
    const sampleserver::CityCamera& kept = sampleserver::cityCameras().cameras[1];
    const std::string dropped = sampleserver::cityCameras().cameras[0].id;
    const std::string signID = sampleserver::citySigns().front().id;
    const std::string diagramID = sampleserver::cityDiagrams().front().id;
    storeDeviceID(registerDevice());
    // One camera is liked twice and one id is unknown to the city; both still complete. The
    // repeated like must not count double, since the single dislike further down has to remove it.
    for (const std::string& id : {dropped, kept.id, dropped, std::string("no such camera")}) {
        EXPECT_EQ(runToEnd<void>([&](auto c) { GlobalDatas::likeCCTV(cameraWithID(id), c); }).calls(),
                  (Calls{"completed", "finally"}));
    }
    runToEnd<void>([&](auto c) { GlobalDatas::likeVMS(signWithID(signID), c); });
    runToEnd<void>([&](auto c) { GlobalDatas::likeSimpleImage(diagramWithID(diagramID), c); });
    runToEnd<void>([&](auto c) { GlobalDatas::dislikeCCTV(cameraWithID(dropped), c); });
    EXPECT_EQ(server().lastRequest()->field("poiid"), dropped);

    const auto cameras = runToEnd<SharedRecordList<EtyCCTV>>([](auto c) {
                             GlobalDatas::fetchCCTVLiked(c);
                         }).result<SharedRecordList<EtyCCTV>>();
    // Of the four likes only the second camera remains: the first was disliked and the last does
    // not exist. ASSERT guards the front() calls that follow, which need a non-empty list.
    ASSERT_EQ(idsOf(cameras, &EtyCCTV::cctvID), (Ids{kept.id}));  // an id the city lacks is left out
    EXPECT_EQ(cameras->front()->cctvName, kept.name);
    // Loads the picture behind the address, so an address that is present but leads nowhere fails
    // too.
    EXPECT_NE(pictureAt(cameras->front()->cctvURL.value_or("")), nullptr);

    const auto signs = runToEnd<SharedRecordList<EtyVMS>>([](auto c) {
                           GlobalDatas::fetchVMSLiked(c);
                       }).result<SharedRecordList<EtyVMS>>();
    EXPECT_EQ(idsOf(signs, &EtyVMS::poiid), (Ids{signID}));
    const auto diagrams = runToEnd<SharedRecordList<EtySimplyPic>>([](auto c) {
                              GlobalDatas::getLikedSimpleImage(c);
                          }).result<SharedRecordList<EtySimplyPic>>();
    EXPECT_EQ(idsOf(diagrams, &EtySimplyPic::picID), (Ids{diagramID}));

    // Favourites belong to the id, not to the app: under another id the list is empty, although
    // the likes above are still in place.
    storeDeviceID("another device");
    EXPECT_TRUE(runToEnd<SharedRecordList<EtyCCTV>>([](auto c) { GlobalDatas::fetchCCTVLiked(c); })
                    .result<SharedRecordList<EtyCCTV>>()
                    ->empty());
}

TEST_F(DeviceAndFavourites, LikedCamerasReadNullSafeWhileSignsAndDiagramsKeepWhatCame) {
    storeDeviceID("1001");
    // One record serves all three lists, so it holds a null name under both the camera and sign
    // key and the diagram key. It has no coordinates and no modification time.
    const Json record = Json::object({{"poiid", "7"}, {"poiname", nullptr}, {"imagename", nullptr}});
    for (const char* path :
         {"poi/fetchCameraLiked", "poi/fetchBoardliked", "simpleimage/fetchSimpleImageLiked"})
        server().handle(path, [record](const auto&) {
            return Answer::ok(Json::array({record, Json("no record")}));
        });

    const auto cameras = runToEnd<SharedRecordList<EtyCCTV>>([](auto c) {
                             GlobalDatas::fetchCCTVLiked(c);
                         }).result<SharedRecordList<EtyCCTV>>();
    // The answer holds two items, but the second is a text and not a record, so it is passed over
    // without failing the whole list.
    ASSERT_EQ(cameras->size(), 1u);
    // For cameras, a null name and a missing coordinate both read as empty text, while the
    // modification time stays unset when it is missing.
    EXPECT_EQ(cameras->front()->cctvName, "");
    EXPECT_EQ(cameras->front()->x, "");
    EXPECT_FALSE(cameras->front()->modified.has_value());

    const auto signs = runToEnd<SharedRecordList<EtyVMS>>([](auto c) {
                           GlobalDatas::fetchVMSLiked(c);
                       }).result<SharedRecordList<EtyVMS>>();
    ASSERT_EQ(signs->size(), 1u);
    // The same null stays an absent value here, so code that uses signs or diagrams must check
    // before reading, unlike with cameras.
    EXPECT_FALSE(signs->front()->poiname.has_value());
    EXPECT_EQ(signs->front()->poiid, "7");

    const auto diagrams = runToEnd<SharedRecordList<EtySimplyPic>>([](auto c) {
                              GlobalDatas::getLikedSimpleImage(c);
                          }).result<SharedRecordList<EtySimplyPic>>();
    ASSERT_EQ(diagrams->size(), 1u);
    EXPECT_FALSE(diagrams->front()->picName.has_value());
}

TEST_F(DeviceAndFavourites, AFetchWithoutDataCompletesWithANewEmptyList) {
    storeDeviceID("1001");
    server().setFault("poi/fetchCameraLiked", sampleserver::Fault::DataMissing);
    const CallbackLog first =
        runToEnd<SharedRecordList<EtyCCTV>>([](auto c) { GlobalDatas::fetchCCTVLiked(c); });
    const CallbackLog second =
        runToEnd<SharedRecordList<EtyCCTV>>([](auto c) { GlobalDatas::fetchCCTVLiked(c); });
    const auto& list = first.result<SharedRecordList<EtyCCTV>>();
    // Missing data counts as an empty result, not as a failure, and callers get a real list they
    // need not check for null.
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty());
    EXPECT_NE(list, second.result<SharedRecordList<EtyCCTV>>());  // each caller may keep and change its own
}
