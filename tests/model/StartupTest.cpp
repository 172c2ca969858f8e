#include "api/GlobalDatas.h"
#include "model/EtyModal.h"
#include "model/MyUIDevice.h"
#include "model/ZelCacheImage.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/AnalyticsClient.h"
#include "tests/support/samplecity/SampleCityTest.h"
#include "tools/sample-server/CityCameras.h"
#include "tools/sample-server/CityDiagrams.h"
#include "tools/sample-server/CitySigns.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using sampleserver::Fault;

class StartupTest : public testsupport::SampleCityTest {
protected:
    void SetUp() override {
        SampleCityTest::SetUp();
        EtyModal::resetSharedModalForNewRun();
        MyUIDevice::forgetInMemoryCopyForNewRun();
        platform::AnalyticsClient::shared().reset();
    }

    // Launches the app's start-up work and waits until the requests it started have all ended.
    void launch() {
        server().clearRequests();
        EtyModal::initApp();
        ASSERT_TRUE(testsupport::waitUntilQuiet());
    }
    // The registration and favourites requests, in the order the server saw them (the offline data
    // sets are brought up to date at the same time and have tests of their own).
    std::vector<std::string> paths() const {
        static const std::set<std::string> watched{"device/deviceRegister", "poi/fetchCameraLiked",
                                                   "poi/fetchBoardliked",
                                                   "simpleimage/fetchSimpleImageLiked"};
        std::vector<std::string> result;
        for (const auto& request : server().requests()) {
            if (watched.contains(request.path)) result.push_back(request.path);
        }
        return result;
    }
    static std::optional<std::string> storedID() { return EtyModal::getTotalDeviceID(); }
};

template <class Record>
std::vector<std::optional<std::string>> idsOf(
    const std::shared_ptr<std::vector<std::shared_ptr<Record>>>& list,
    std::optional<std::string> Record::*id) {
    std::vector<std::optional<std::string>> ids;
    for (const auto& record : *list) ids.push_back((*record).*id);
    return ids;
}

using Ids = std::vector<std::optional<std::string>>;

std::shared_ptr<EtyVMS> signWithID(std::string id) {
    auto sign = std::make_shared<EtyVMS>();
    sign->poiid = std::move(id);
    return sign;
}

TEST_F(StartupTest, RegistersStoresTheIdThenReplacesTheFavouritesWithTheServers) {
    launch();
    EXPECT_EQ(platform::AnalyticsClient::shared().appKey(), "5f3c2a9e1b7d4c6a8e0f2b1d");
    EXPECT_EQ(ZelCacheImage::sharedObj().maxCacheCount(), 200);
    ASSERT_TRUE(storedID().has_value());
    // The three refreshes run side by side, so the server may see them in any order.
    auto seen = paths();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "device/deviceRegister");
    std::sort(seen.begin() + 1, seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"device/deviceRegister", "poi/fetchBoardliked",
                                              "poi/fetchCameraLiked", "simpleimage/fetchSimpleImageLiked"}));
    for (const auto& request : server().requests()) {
        if (request.path == "poi/fetchCameraLiked") {
            EXPECT_EQ(request.field("totaldeviceid"), storedID());
        }
    }

    // Like a camera, a sign and a diagram of the city on the server, then launch again with stale
    // local favourites.
    const std::string cameraID = sampleserver::cityCameras().cameras[6].id;
    const std::string signID = sampleserver::citySigns()[1].id;
    const std::string diagramID = sampleserver::cityDiagrams()[1].id;
    int liked = 0;
    const AckCallbacks countLike{.completed = [&] { ++liked; }};
    GlobalDatas::likeCCTV(EtyCCTV::createNew("", "", cameraID, "", "", "", ""), countLike);
    GlobalDatas::likeVMS(signWithID(signID), countLike);
    GlobalDatas::likeSimpleImage(EtySimplyPic::createNew("", diagramID, "", ""), countLike);
    ASSERT_TRUE(waitForMain([&] { return liked == 3; }));
    EtyModal::resetSharedModalForNewRun();
    EtyModal::addFavicctv(EtyCCTV::createNew("x", "stale", "c-1", "", "", "", ""));
    EtyModal::addFaviVMS(signWithID("s-1"));
    EtyModal::addFaviSimPic(EtySimplyPic::createNew("stale", "d-1", "", ""));
    const auto idBefore = storedID();
    launch();
    EXPECT_EQ(storedID(), idBefore);  // the same device gets the same id back
    EtyModal& modal = EtyModal::sharedModal();
    EXPECT_EQ(idsOf(modal.faviCCTVList(), &EtyCCTV::cctvID), (Ids{cameraID}));
    EXPECT_EQ(idsOf(modal.faviVMSList(), &EtyVMS::poiid), (Ids{signID}));
    EXPECT_EQ(idsOf(modal.faviSimPicList(), &EtySimplyPic::picID), (Ids{diagramID}));
}

TEST_F(StartupTest, AFailedOrUnusableRegistrationKeepsTheStoredIdAndRefreshesNothing) {
    // The server answers with `id` under `fault`.
    struct Case {
        const char* name;
        Fault fault;
        platform::Json id;
    };
    const Case cases[] = {
        {"refused", Fault::Refused, "D-new"},    {"server error", Fault::ServerError, "D-new"},
        {"not JSON", Fault::NotJson, "D-new"},   {"no data", Fault::DataMissing, "D-new"},
        {"null data", Fault::DataNull, "D-new"}, {"data of the wrong kind", Fault::DataWrongKind, "D-new"},
        {"an empty id", Fault::None, ""},        {"a null id", Fault::None, nullptr},
    };
    for (const Case& c : cases) {
        platform::UserDefaults::standard().setString("totaldeviceid", "D-old");
        server().handle("device/deviceRegister", [id = c.id](const sampleserver::Request&) {
            return sampleserver::Answer::ok(platform::Json::object({{"totaldeviceid", id}}));
        });
        server().setFault("device/deviceRegister", c.fault);
        launch();
        EXPECT_EQ(storedID(), "D-old") << c.name;
        EXPECT_EQ(paths(), std::vector<std::string>{"device/deviceRegister"}) << c.name;
    }
}

// An "OK" whose "data" is no list tells nothing of the device's favourites: the lists the run holds
// stay as they were, as they do after a failed refresh.
TEST_F(StartupTest, AFavouritesAnswerWithoutAListKeepsTheListsOfTheRun) {
    const char* const lists[] = {"poi/fetchCameraLiked", "poi/fetchBoardliked",
                                 "simpleimage/fetchSimpleImageLiked"};
    for (const Fault fault : {Fault::DataMissing, Fault::DataNull, Fault::DataWrongKind}) {
        EtyModal::resetSharedModalForNewRun();
        EtyModal::addFavicctv(EtyCCTV::createNew("", "", "c-1", "", "", "", ""));
        EtyModal::addFaviVMS(signWithID("s-1"));
        EtyModal::addFaviSimPic(EtySimplyPic::createNew("", "d-1", "", ""));
        for (const char* list : lists) server().setFault(list, fault);
        launch();
        ASSERT_EQ(paths().size(), 4u) << int(fault);
        EtyModal& modal = EtyModal::sharedModal();
        EXPECT_EQ(idsOf(modal.faviCCTVList(), &EtyCCTV::cctvID), (Ids{"c-1"})) << int(fault);
        EXPECT_EQ(idsOf(modal.faviVMSList(), &EtyVMS::poiid), (Ids{"s-1"})) << int(fault);
        EXPECT_EQ(idsOf(modal.faviSimPicList(), &EtySimplyPic::picID), (Ids{"d-1"})) << int(fault);
    }
}

class NavigationGuardTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        EtyModal::resetSharedModalForNewRun();
    }
    // What the navigation controller does: a push goes through only while the guard is down.
    static bool push() {
        if (EtyModal::sharedModal().markIsPushing) return false;
        EtyModal::confiPushing();
        return true;
    }
};

TEST_F(NavigationGuardTest, PassesAt0DropsAt03PassesAt06AndStaysUpHalfASecondAfterThat) {
    auto& loop = platform::RunLoop::main();
    EXPECT_TRUE(push());
    loop.advance(0.3);
    EXPECT_FALSE(push());
    loop.advance(0.3);
    EXPECT_TRUE(push());  // the dropped push did not move the reset
    loop.advance(0.49);
    EXPECT_TRUE(EtyModal::sharedModal().markIsPushing);
    loop.advance(0.02);
    EXPECT_FALSE(EtyModal::sharedModal().markIsPushing);
}

}  // namespace
