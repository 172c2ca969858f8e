/*
 * Drives QRV_LocationManager, locationRaise and ZelLocateHelper with a scripted provider in place
 * of a device. A test pushes fixes or failures, calls settle() to run the main loop until it is
 * idle, and then looks at the callbacks and the stored place. QRV_LocationManager follows the
 * device for as long as a client wants it, while locationRaise takes one fix and stops; both put
 * the position into the shared EtyModal. The shared manager, model and provider outlive a single
 * test, so the fixture resets them around each one.
 */
#include "model/EtyModal.h"
#include "model/QRV_LocationManager.h"
#include "model/ZelLocateHelper.h"
#include "model/locationRaise.h"
#include "platform/core/BundleInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/services/ScriptedLocationProvider.h"
#include "tests/support/AppTestFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::AuthorizationKind;
using platform::AuthorizationStatus;
using platform::Coordinate2D;
using platform::Location;
using platform::LocationError;

namespace {

// Places of the sample city, each more than 500 m from the others, and a point outside it.
constexpr Coordinate2D kSquare{29.8850, 118.4350};
// The spacing matters because QRV_LocationManager has a distance filter of 500, and a shorter step
// could be held back instead of reaching the callbacks.
constexpr Coordinate2D kJiefang{29.8800, 118.4420};
constexpr Coordinate2D kRiverside{29.8810, 118.4880};
// No place name is known here, so a fix at this point changes the coordinate but not the name.
constexpr Coordinate2D kOutsideCity{40.0, 100.0};
// Names expected for kSquare and kJiefang, joined from city, district, street and number.
const std::string kSquareName = "敦梅市老城区人民路1号";
const std::string kJiefangName = "敦梅市老城区解放大道120号";

Location fixAt(Coordinate2D point) {
    return {point, 10, {}};
}

class LocationTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        EtyModal::resetSharedModalForNewRun();
        // In place before a test creates its first manager, so that manager works with the
        // scripted provider.
        platform::LocationProvider::setShared(provider);
        QRV_LocationManager::forgetForNewRun();
    }
    void TearDown() override {
        QRV_LocationManager::forgetForNewRun();
        // This shared object stays alive between tests, so a test that left it waiting for a fix
        // would otherwise pass running updates on to the next one. It is stopped while the
        // provider is still set.
        locationRaise::sharedObj().manage().stopUpdatingLocation();
        platform::LocationProvider::setShared(nullptr);
        AppTest::TearDown();
    }
    // Needed between a push and the checks on its effects, and also between two pushes when the
    // first must be fully handled, its place name included, before the second.
    static void settle() { platform::RunLoop::main().runUntilIdle(); }
    static Coordinate2D modelCoor() { return EtyModal::sharedModal().currentCoor(); }

    // Logs every callback of the shared manager, those of the client included, in order.
    void record(const LocationClient& client) {
        // The state and name callbacks belong to the manager as a whole, whereas success and
        // failure are registered for one client.
        QRV_LocationManager::setStateChangeBlock(
            [this](int state) { log.push_back("state " + std::to_string(state)); });
        QRV_LocationManager::setSuccessGetBlock(client, [this] { log.push_back("success"); });
        QRV_LocationManager::setFailGetBlock(client, [this] { log.push_back("fail"); });
        QRV_LocationManager::setAddressChangeBlock(
            [this] { log.push_back("name " + QRV_LocationManager::sharedInstance().currentLocName()); });
    }

    std::shared_ptr<platform::ScriptedLocationProvider> provider =
        std::make_shared<platform::ScriptedLocationProvider>();
    std::vector<std::string> log;
};

// Uses a manager of its own, so nothing another test did to the shared one can affect these
// starting values. The name is a fixed text saying that no place could be found, not an empty
// string.
TEST_F(LocationTest, LocationManagerStartsWithoutAFixOrAName) {
    QRV_LocationManager manager;
    EXPECT_EQ(manager.currentLocName(), "未能获取地理位置");
    EXPECT_EQ(manager.myCurrentState(), 0);
    EXPECT_EQ(manager.current2DCoordinate(), (Coordinate2D{0, 0}));
    EXPECT_FALSE(manager.beenLocated());
    EXPECT_EQ(manager.locManager().distanceFilter(), 500);
    EXPECT_EQ(manager.locManager().desiredAccuracy(), platform::LocationManager::kAccuracyBest);
}

// The state callback runs on a change, not on each event. The first fix moves the state from 0 to
// 2 and logs it, the second adds just success and name; the first failure moves it to 3, and the
// second adds just another "fail".
TEST_F(LocationTest, UpdatesAndAFailureRunTheCallbacksInOrderAndKeepTheLastPlace) {
    QRV_LocationManager& manager = QRV_LocationManager::sharedInstance();
    const LocationClient client;
    record(client);
    QRV_LocationManager::startUpdateLocate(client);
    provider->pushLocation(kSquare);
    provider->pushLocation(kJiefang);
    settle();
    // Checked before the failures are pushed, because a failure sets this back to false while the
    // coordinate and the name stay as they were.
    EXPECT_TRUE(manager.beenLocated());
    provider->pushFailure(LocationError::LocationUnknown);
    provider->pushFailure(LocationError::LocationUnknown);
    settle();

    EXPECT_EQ(log, (std::vector<std::string>{"state 2", "success", "name " + kSquareName, "success",
                                             "name " + kJiefangName, "state 3", "fail", "fail"}));
    EXPECT_FALSE(manager.beenLocated());
    EXPECT_EQ(manager.myCurrentState(), 3);
    EXPECT_EQ(manager.current2DCoordinate(), kJiefang);
    EXPECT_EQ(manager.currentLocName(), kJiefangName);
    EXPECT_TRUE(manager.locManager().isUpdatingLocation()) << "a failure does not stop updates";
}

// The success callback still runs for such a fix, but the name callback does not. The name can
// therefore belong to an earlier place than the coordinate beside it.
TEST_F(LocationTest, AFixOutsideTheKnownPlacesKeepsTheLastName) {
    QRV_LocationManager& manager = QRV_LocationManager::sharedInstance();
    const LocationClient client;
    record(client);
    QRV_LocationManager::startUpdateLocate(client);
    provider->pushLocation(kSquare);
    // Lets the name of the first place arrive before the fix that has none.
    settle();
    provider->pushLocation(kOutsideCity);
    settle();
    EXPECT_EQ(manager.current2DCoordinate(), kOutsideCity);
    EXPECT_EQ(manager.currentLocName(), kSquareName);
    EXPECT_EQ(log, (std::vector<std::string>{"state 2", "success", "name " + kSquareName, "success"}));
}

TEST_F(LocationTest, PlaceNameJoinsCityDistrictStreetAndNumber) {
    struct Case {
        platform::Placemark placemark;
        std::string expected;
    };
    // The first and last parts of a placemark do not enter the name. A missing number is left out
    // without a gap, and a placemark with just those two parts gives an empty text.
    const Case cases[] = {
        {{"人民广场", "人民路", "1号", "老城区", "敦梅市", "东岭省"}, "敦梅市老城区人民路1号"},
        {{"敦梅站", "站前路", std::nullopt, "老城区", "敦梅市", "东岭省"}, "敦梅市老城区站前路"},
        {{"某处", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "东岭省"}, ""},
        {{}, ""},
    };
    for (const auto& [placemark, expected] : cases) {
        EXPECT_EQ(QRV_LocationManager::placeNameOf(placemark), expected) << expected;
    }
}

TEST_F(LocationTest, PermissionDeniedTakesTheFailurePath) {
    // Replaces the fixture's provider before either service is created, so both start with
    // permission already refused.
    platform::LocationProvider::setShared(
        std::make_shared<platform::ScriptedLocationProvider>(AuthorizationStatus::Denied));
    QRV_LocationManager& manager = QRV_LocationManager::sharedInstance();
    const LocationClient client;
    record(client);
    locationRaise raise;
    QRV_LocationManager::startUpdateLocate(client);
    raise.manage().startUpdatingLocation();
    settle();

    // Two services fail here, but the client hears of one failure: the one of locationRaise does
    // not reach callbacks registered with QRV_LocationManager.
    EXPECT_EQ(log, (std::vector<std::string>{"state 3", "fail"}));
    EXPECT_EQ(manager.currentLocName(), "未能获取地理位置");
    EXPECT_FALSE(raise.manage().isUpdatingLocation()) << "the start-up fix gives up on a failure";
    EXPECT_FALSE(EtyModal::sharedModal().beenGetLocation);
    EXPECT_EQ(modelCoor(), (Coordinate2D{0, 0}));
}

TEST_F(LocationTest, NewestLocationOfAnUpdateWinsEverywhere) {
    QRV_LocationManager manager;
    ZelLocateHelper helper;
    manager.locManager().startUpdatingLocation();
    helper.locateManager().startUpdatingLocation();
    // The fixes differ in nothing but their point, so their position in the list decides which is
    // newest: the last one.
    provider->pushLocations({fixAt(kSquare), fixAt(kJiefang), fixAt(kRiverside)});
    settle();
    EXPECT_EQ(manager.current2DCoordinate(), kRiverside);
    EXPECT_EQ(helper.currentCoor(), kRiverside);

    manager.locManager().stopUpdatingLocation();
    // With the model cleared, the position checked below has to be written anew by the second
    // update.
    EtyModal::resetSharedModalForNewRun();
    locationRaise raise;
    raise.manage().startUpdatingLocation();
    provider->pushLocations({fixAt(kSquare), fixAt(kJiefang), fixAt(kRiverside)});
    settle();
    EXPECT_EQ(modelCoor(), kRiverside);
    EXPECT_TRUE(EtyModal::sharedModal().beenGetLocation);
}

// Here the fixes arrive as two updates, not as one list, so the first wins: locationRaise stops
// after kSquare, and kRiverside no longer reaches the model.
TEST_F(LocationTest, StartUpFixLandsInTheModelOnceThenStops) {
    locationRaise::startRaise();
    EXPECT_FALSE(EtyModal::sharedModal().beenGetLocation);
    provider->pushLocation(kSquare);
    provider->pushLocation(kRiverside);
    settle();
    EXPECT_TRUE(EtyModal::sharedModal().beenGetLocation);
    EXPECT_EQ(modelCoor(), kSquare);
    EXPECT_FALSE(locationRaise::sharedObj().manage().isUpdatingLocation());
    EXPECT_EQ(locationRaise::sharedObj().manage().distanceFilter(), 100);
}

// The start-up fix sets kSquare, then the running service moves the model to kJiefang and
// kRiverside. The last push comes after the stop, so the model keeps kRiverside.
TEST_F(LocationTest, ModelPositionFollowsTheContinuousServiceWhileItRuns) {
    locationRaise::startRaise();
    provider->pushLocation(kSquare);
    settle();
    const LocationClient screen;
    QRV_LocationManager::startUpdateLocate(screen);
    std::vector<Coordinate2D> seen;
    for (Coordinate2D point : {kJiefang, kRiverside}) {
        provider->pushLocation(point);
        settle();
        seen.push_back(modelCoor());
    }
    QRV_LocationManager::stopUpdateLocate(screen);
    provider->pushLocation(kSquare);
    settle();
    seen.push_back(modelCoor());
    EXPECT_EQ(seen, (std::vector<Coordinate2D>{kJiefang, kRiverside, kRiverside}));
    EXPECT_EQ(QRV_LocationManager::sharedInstance().current2DCoordinate(), kRiverside);
}

// The home page wants one fix for its weather while a diagram screen follows the device: the page's
// callback runs for its own fix only, and neither client's stop ends the other's updates.
TEST_F(LocationTest, EachClientStartsStopsAndHearsOnlyForItself) {
    const LocationClient weather;
    const LocationClient diagram;
    std::vector<std::string> calls;
    // A client has one success callback at a time. The next registration takes the place of this
    // one, so "replaced" must not show up in the calls.
    QRV_LocationManager::setSuccessGetBlock(weather, [&] { calls.push_back("replaced"); });
    QRV_LocationManager::setSuccessGetBlock(weather, [&] {
        calls.push_back("weather");
        // Stopping from inside the callback takes effect before the next fix, although that fix
        // was pushed before the loop ran.
        QRV_LocationManager::stopUpdateLocate(weather);
    });
    QRV_LocationManager::setSuccessGetBlock(diagram, [&] { calls.push_back("diagram"); });
    QRV_LocationManager::setFailGetBlock(diagram, [&] { calls.push_back("diagram failed"); });
    QRV_LocationManager::startUpdateLocate(weather);
    QRV_LocationManager::startUpdateLocate(diagram);
    provider->pushLocation(kSquare);
    provider->pushLocation(kRiverside);
    provider->pushFailure(LocationError::Network);
    settle();
    // kSquare reaches both clients, kRiverside just the diagram, and so does the failure.
    EXPECT_EQ(calls, (std::vector<std::string>{"weather", "diagram", "diagram", "diagram failed"}));
    EXPECT_EQ(QRV_LocationManager::getCurrentState(), 3);

    auto& device = QRV_LocationManager::sharedInstance().locManager();
    // The weather client has already stopped itself; a second stop must not count against the
    // diagram, which still needs the device.
    QRV_LocationManager::stopUpdateLocate(weather);
    EXPECT_TRUE(device.isUpdatingLocation()) << "the diagram still follows the device";
    {
        // A client also gives up its updates when it is destroyed. The diagram stops inside this
        // scope, so the end of the scope removes the last client and switches the device off.
        const LocationClient fullView;
        QRV_LocationManager::startUpdateLocate(fullView);
        QRV_LocationManager::stopUpdateLocate(diagram);
        EXPECT_TRUE(device.isUpdatingLocation()) << "the screen above still follows the device";
    }
    EXPECT_FALSE(device.isUpdatingLocation()) << "a client that went away wants nothing more";
}

TEST_F(LocationTest, ASuccessCallbackMayStopUpdatesAndReplaceItself) {
    const LocationClient client;
    int successes = 0;
    QRV_LocationManager::setSuccessGetBlock(client, [&] {
        ++successes;
        QRV_LocationManager::stopUpdateLocate(client);
        // Replaces the function that is running at this moment, so the manager must be able to
        // finish the call after its stored block has changed.
        QRV_LocationManager::setSuccessGetBlock(client, {});
    });
    QRV_LocationManager::startUpdateLocate(client);
    provider->pushLocation(kSquare);
    provider->pushLocation(kRiverside);
    settle();
    EXPECT_EQ(successes, 1);
    // The second fix was already pushed when the callback stopped the updates, yet it changes
    // neither the count nor the coordinate.
    EXPECT_EQ(QRV_LocationManager::sharedInstance().current2DCoordinate(), kSquare);
}

// This helper keeps the city apart from the street and number and leaves out the district, unlike
// the joined name of QRV_LocationManager.
TEST_F(LocationTest, OlderHelperRecordsFixesLocalityAndName) {
    ZelLocateHelper helper;
    std::vector<int> states;
    helper.updateStateBlock = [&](int state) { states.push_back(state); };
    helper.locateManager().startUpdatingLocation();
    provider->pushLocation(kSquare);
    provider->pushLocation(kJiefang);
    settle();
    EXPECT_EQ(helper.currentCoor(), kJiefang);
    EXPECT_TRUE(helper.beenGetAddress());
    EXPECT_EQ(helper.addressLocality(), "敦梅市");
    EXPECT_EQ(helper.addressName(), "解放大道120号");

    provider->pushFailure(LocationError::LocationUnknown);
    settle();
    // Two fixes and one failure give two entries, as the block runs when the state changes.
    EXPECT_EQ(states, (std::vector<int>{2, 3}));
    EXPECT_FALSE(helper.beenGetAddress());
    EXPECT_EQ(helper.myCurrentState(), 3);
}

TEST_F(LocationTest, FromSystem8EachServiceAsksForItsKindOfPermission) {
    // The bundle information is shared by the whole process, so a copy is kept and put back after
    // the last row.
    const platform::BundleInfo original = platform::BundleInfo::main();
    struct Case {
        const char* systemVersion;
        std::function<void()> create;
        std::vector<AuthorizationKind> prompts;
    };
    // Creating the object is enough to ask for permission; no update is started. On 7.1 there is
    // no such request, so the list of prompts stays empty.
    const Case cases[] = {
        {"8.0", [] { QRV_LocationManager manager; }, {AuthorizationKind::Always}},
        {"8.0", [] { locationRaise raise; }, {AuthorizationKind::WhenInUse}},
        {"9.3.2", [] { ZelLocateHelper helper; }, {AuthorizationKind::WhenInUse}},
        {"7.1", [] { QRV_LocationManager manager; }, {}},
    };
    for (const auto& c : cases) {
        platform::BundleInfo info = original;
        info.systemVersion = c.systemVersion;
        platform::BundleInfo::setMain(info);
        // Each row has its own undecided provider, set before the object is created, so prompts
        // from one row cannot be counted in the next.
        auto undecided =
            std::make_shared<platform::ScriptedLocationProvider>(AuthorizationStatus::NotDetermined);
        platform::LocationProvider::setShared(undecided);
        c.create();
        EXPECT_EQ(undecided->prompts(), c.prompts) << c.systemVersion;
    }
    platform::BundleInfo::setMain(original);
}

}  // namespace
