#include "api/ApiRequest.h"
#include "api/GlobalDatas.h"
#include "model/EtyModal.h"
#include "model/MyUIDevice.h"
#include "model/ZelCacheImage.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/AnalyticsClient.h"
#include "tests/support/samplecity/SampleCityTest.h"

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
        ASSERT_TRUE(waitForMain([] { return ApiRequest::requestsInFlight() == 0; }));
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

    // Like a camera on the server, then launch again with a stale local favourite.
    bool liked = false;
    GlobalDatas::likeCCTV(EtyCCTV::createNew("人民路", "人民路口", "c-7", "", "", "", ""),
                          {.completed = [&] { liked = true; }});
    ASSERT_TRUE(waitForMain([&] { return liked; }));
    EtyModal::resetSharedModalForNewRun();
    EtyModal::addFavicctv(EtyCCTV::createNew("x", "stale", "c-1", "", "", "", ""));
    const auto idBefore = storedID();
    launch();
    EXPECT_EQ(storedID(), idBefore);  // the same device gets the same id back
    const auto favourites = EtyModal::sharedModal().faviCCTVList();
    ASSERT_EQ(favourites->size(), 1u);
    EXPECT_EQ((*favourites)[0]->cctvID, "c-7");
}

TEST_F(StartupTest, AFailedOrUnusableRegistrationKeepsTheStoredIdAndRefreshesNothing) {
    const Fault faults[] = {Fault::Refused,     Fault::ServerError, Fault::NotJson,
                            Fault::DataMissing, Fault::DataNull,    Fault::DataWrongKind};
    for (const Fault fault : faults) {
        platform::UserDefaults::standard().setString("totaldeviceid", "D-old");
        server().setFault("device/deviceRegister", fault);
        launch();
        EXPECT_EQ(storedID(), "D-old") << int(fault);
        EXPECT_EQ(paths(), std::vector<std::string>{"device/deviceRegister"}) << int(fault);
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
