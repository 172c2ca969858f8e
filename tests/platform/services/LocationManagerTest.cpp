/*
 * Checks how LocationManager relays fixes, failures and permission changes from the shared
 * LocationProvider to its delegate. Most tests push events into a scripted provider, run the main
 * loop and compare the delegate's text log as a whole, so the order of callbacks counts as much as
 * their content. A push by itself delivers nothing: the log stays empty until settle() or a clock
 * advance runs the loop. The provider is shared state, so the fixture installs a new one before
 * each test and clears it afterwards. The closing tests use a provider with one fixed position,
 * and its text parser.
 */
#include "platform/core/RunLoop.h"
#include "platform/services/FixedLocationProvider.h"
#include "platform/services/LocationManager.h"
#include "platform/services/ScriptedLocationProvider.h"
#include "tests/support/AppTestFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr Coordinate2D kHome{29.8850, 118.4350};
// About 333 m and 1.1 km north of kHome.
constexpr Coordinate2D kNear{29.8880, 118.4350};
constexpr Coordinate2D kFar{29.8950, 118.4350};

// std::to_string prints six decimals, so kHome becomes "29.885000,118.435000". Points that differ
// by less than that look equal in a log.
std::string describe(Coordinate2D c) {
    return std::to_string(c.latitude) + "," + std::to_string(c.longitude);
}

// Logs what the manager said, one line per callback, so a test compares the whole conversation.
class RecordingDelegate : public LocationManagerDelegate {
public:
    // A batch stays on one line, as "update A B", so the log shows whether fixes came together or
    // in separate calls.
    void didUpdateLocations(LocationManager& manager, const std::vector<Location>& locations) override {
        std::string line = "update";
        for (const Location& location : locations) line += " " + describe(location.coordinate);
        log.push_back(line);
        // This stays the last statement because the hook may destroy the manager, after which the
        // reference must not be used.
        if (onUpdate) onUpdate(manager);
    }
    void didFailWithError(LocationManager&, LocationError error) override {
        log.push_back("fail " + std::to_string(static_cast<int>(error)));
    }
    void didChangeAuthorizationStatus(LocationManager&, AuthorizationStatus status) override {
        log.push_back("auth " + std::to_string(static_cast<int>(status)));
    }

    std::vector<std::string> log;
    std::function<void(LocationManager&)> onUpdate;
};

// Knows only the single-location form.
class SingleFixDelegate : public LocationManagerDelegate {
public:
    // The first fix has no predecessor and logs its position alone; later ones add " after " and
    // the previous position.
    void didUpdateToLocation(LocationManager&, const Location& fix,
                             const std::optional<Location>& old) override {
        log.push_back(describe(fix.coordinate) + (old ? " after " + describe(old->coordinate) : ""));
    }
    std::vector<std::string> log;
};

class LocationManagerTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Set before the test body runs, so managers created there find this provider.
        LocationProvider::setShared(provider);
    }
    void TearDown() override {
        LocationProvider::setShared(nullptr);
        AppTest::TearDown();
    }
    // Runs work that is already due. Arrivals with a delay need RunLoop::advance instead.
    static void settle() { RunLoop::main().runUntilIdle(); }

    // Held here as well as by the shared slot, so a test can go on pushing to it even after
    // replacing the shared provider.
    std::shared_ptr<ScriptedLocationProvider> provider = std::make_shared<ScriptedLocationProvider>();
    // A fixture member outlives the managers local to a test body, which hold a plain pointer to
    // it.
    RecordingDelegate delegate;
};

TEST_F(LocationManagerTest, DeliversUpdatesOnlyWhileRunningAndOnTheMainLoop) {
    LocationManager manager(&delegate);
    // Pushed before the start, this fix must be dropped, not kept for later: the final log holds
    // only the batch.
    provider->pushLocation(kHome);
    settle();
    EXPECT_TRUE(delegate.log.empty());

    manager.startUpdatingLocation();
    provider->pushLocations({{kHome, 10, {}}, {kFar, 10, {}}});
    EXPECT_TRUE(delegate.log.empty()) << "nothing arrives before the loop runs";
    settle();
    manager.stopUpdatingLocation();
    provider->pushLocation(kNear);
    provider->pushFailure(LocationError::LocationUnknown);
    settle();

    EXPECT_EQ(delegate.log, (std::vector<std::string>{"update " + describe(kHome) + " " + describe(kFar)}));
    // The last known location survives the stop. It is the last fix of the batch, kFar, and not
    // kNear, which came while the manager was stopped.
    ASSERT_TRUE(manager.location());
    EXPECT_EQ(manager.location()->coordinate, kFar);
}

TEST_F(LocationManagerTest, DistanceFilterDropsFixesCloserThanItToTheLastDelivered) {
    LocationManager manager(&delegate);
    manager.setDistanceFilter(500);
    manager.startUpdatingLocation();
    // With a 500 m filter, kHome passes as the first fix, kNear is dropped at about 333 m, kFar
    // passes at about 1.1 km from kHome, and the second kFar is dropped at 0 m.
    for (Coordinate2D point : {kHome, kNear, kFar, kFar}) provider->pushLocation(point);
    settle();
    manager.stopUpdatingLocation();
    manager.startUpdatingLocation();  // the first fix after a start always counts
    provider->pushLocation(kFar);
    settle();

    EXPECT_EQ(delegate.log, (std::vector<std::string>{"update " + describe(kHome), "update " + describe(kFar),
                                                      "update " + describe(kFar)}));
}

TEST_F(LocationManagerTest, ScriptedArrivalsWaitForTheClock) {
    LocationManager manager(&delegate);
    manager.startUpdatingLocation();
    provider->pushLocation(kHome, 5.0);
    provider->pushFailure(LocationError::Network, 8.0);
    RunLoop::main().advance(4.9);
    EXPECT_TRUE(delegate.log.empty());
    // 4.9 + 0.1 reaches the 5 second mark of the fix; the further 3.0 below reaches the failure at
    // 8.
    RunLoop::main().advance(0.1);
    EXPECT_EQ(delegate.log.size(), 1u);
    // The fix is stamped with the loop's clock at its arrival, not at the time of the push.
    EXPECT_EQ(manager.location()->timestamp, RunLoop::main().currentDate());
    RunLoop::main().advance(3.0);
    EXPECT_EQ(delegate.log.back(), "fail 2");
}

TEST_F(LocationManagerTest, PermissionDecidesBetweenFixesAndDenied) {
    const int denied = static_cast<int>(LocationError::Denied);
    const int deniedStatus = static_cast<int>(AuthorizationStatus::Denied);
    const int always = static_cast<int>(AuthorizationStatus::AuthorizedAlways);
    struct Case {
        const char* name;
        AuthorizationStatus initial;
        AuthorizationStatus answer;
        std::vector<std::string> log;
    };
    // An auth line is expected only where the status starts undetermined and a prompt settles it.
    // Restricted is reported to the delegate as the Denied error.
    const Case cases[] = {
        {"already denied",
         AuthorizationStatus::Denied,
         AuthorizationStatus::Denied,
         {"fail " + std::to_string(denied)}},
        {"restricted",
         AuthorizationStatus::Restricted,
         AuthorizationStatus::Denied,
         {"fail " + std::to_string(denied)}},
        {"prompt refused",
         AuthorizationStatus::NotDetermined,
         AuthorizationStatus::Denied,
         {"auth " + std::to_string(deniedStatus), "fail " + std::to_string(denied)}},
        {"prompt granted",
         AuthorizationStatus::NotDetermined,
         AuthorizationStatus::AuthorizedAlways,
         {"auth " + std::to_string(always), "update " + describe(kHome)}},
    };
    for (const auto& c : cases) {
        auto scripted = std::make_shared<ScriptedLocationProvider>(c.initial);
        scripted->setPromptAnswer(c.answer);
        LocationProvider::setShared(scripted);
        RecordingDelegate recorder;
        LocationManager manager(&recorder);
        // Starting is enough to raise the prompt, as no authorization is requested here. The fix
        // pushed next, before the answer is delivered, must still arrive after the auth line when
        // permission is granted.
        manager.startUpdatingLocation();
        scripted->pushLocation(kHome);
        settle();
        EXPECT_EQ(recorder.log, c.log) << c.name;
    }
}

TEST_F(LocationManagerTest, OnePromptAtATimeAndNoneOnceAnswered) {
    auto undecided = std::make_shared<ScriptedLocationProvider>(AuthorizationStatus::NotDetermined);
    LocationProvider::setShared(undecided);
    // The second manager has no delegate, so the log holds the first one's callbacks alone.
    LocationManager first(&delegate), second;
    first.requestWhenInUseAuthorization();
    second.requestAlwaysAuthorization();
    settle();
    // The prompt has been answered by now, so asking for more raises no new one and the status
    // stays AuthorizedWhenInUse.
    first.requestAlwaysAuthorization();
    settle();

    EXPECT_EQ(undecided->prompts(), std::vector<AuthorizationKind>{AuthorizationKind::WhenInUse});
    EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::AuthorizedWhenInUse);
    EXPECT_EQ(delegate.log,
              (std::vector<std::string>{
                  "auth " + std::to_string(static_cast<int>(AuthorizationStatus::AuthorizedWhenInUse))}));
}

TEST_F(LocationManagerTest, RevokedPermissionFailsRunningManagersAndStopsFixes) {
    LocationManager manager(&delegate);
    manager.startUpdatingLocation();
    provider->pushAuthorizationStatus(AuthorizationStatus::Denied);
    // Queued behind the revocation, so it must be dropped although the manager was never stopped.
    provider->pushLocation(kHome);
    settle();
    EXPECT_EQ(delegate.log, (std::vector<std::string>{
                                "auth " + std::to_string(static_cast<int>(AuthorizationStatus::Denied)),
                                "fail " + std::to_string(static_cast<int>(LocationError::Denied))}));
}

TEST_F(LocationManagerTest, SingleLocationDelegatesGetEachFixWithItsPredecessor) {
    SingleFixDelegate single;
    LocationManager manager(&single);
    manager.startUpdatingLocation();
    // One batch of two must reach this delegate as two calls, in order.
    provider->pushLocations({{kHome, 10, {}}, {kFar, 10, {}}});
    settle();
    EXPECT_EQ(single.log,
              (std::vector<std::string>{describe(kHome), describe(kFar) + " after " + describe(kHome)}));
}

TEST_F(LocationManagerTest, ADelegateMayDestroyItsManagerMidDelivery) {
    auto doomed = std::make_unique<LocationManager>(&delegate);
    LocationManager survivor(&delegate);
    delegate.onUpdate = [&](LocationManager& manager) {
        // After the reset doomed.get() is null and matches no manager, so the survivor's updates
        // leave it alone.
        if (&manager == doomed.get()) doomed.reset();
    };
    doomed->startUpdatingLocation();
    survivor.startUpdatingLocation();
    provider->pushLocation(kHome);
    provider->pushLocation(kFar);
    settle();
    EXPECT_FALSE(doomed);
    // The log line is written before the hook runs, so the doomed manager's only update counts
    // too: 2 for kHome and 1 for kFar.
    EXPECT_EQ(delegate.log.size(), 3u);  // both got the first fix, only the survivor the second
}

TEST_F(LocationManagerTest, AReplacedProviderDeliversNothingMore) {
    LocationManager manager(&delegate);
    manager.startUpdatingLocation();
    // Due at 1 second, but its provider is replaced before then; advancing by 2 shows that the
    // pending arrival is lost to the manager.
    provider->pushLocation(kHome, 1.0);
    LocationProvider::setShared(std::make_shared<ScriptedLocationProvider>());
    RunLoop::main().advance(2.0);
    EXPECT_TRUE(delegate.log.empty());
}

TEST_F(LocationManagerTest, FixedProviderAnswersEveryStartWithOneFixAtItsPosition) {
    LocationProvider::setShared(std::make_shared<FixedLocationProvider>(kNear));
    LocationManager manager(&delegate);
    manager.requestWhenInUseAuthorization();
    manager.startUpdatingLocation();
    settle();
    manager.stopUpdatingLocation();
    manager.startUpdatingLocation();
    settle();
    const std::string fix = "update " + describe(kNear);
    // The permission change is logged once, while each of the two starts brings its own fix.
    EXPECT_EQ(
        delegate.log,
        (std::vector<std::string>{
            "auth " + std::to_string(static_cast<int>(AuthorizationStatus::AuthorizedWhenInUse)), fix, fix}));
}

TEST_F(LocationManagerTest, FixedProviderOfAUserWhoSaysNoGivesDenied) {
    LocationProvider::setShared(std::make_shared<FixedLocationProvider>(kNear, false));
    LocationManager manager(&delegate);
    manager.startUpdatingLocation();
    settle();
    ASSERT_FALSE(delegate.log.empty());
    // Only the last line is checked, which leaves open what is logged before the failure.
    EXPECT_EQ(delegate.log.back(), "fail " + std::to_string(static_cast<int>(LocationError::Denied)));
    EXPECT_FALSE(manager.location());
}

TEST(FixedLocationProvider, ParsesAPositionOrNothing) {
    struct Case {
        const char* text;
        std::optional<Coordinate2D> expected;
    };
    // Spaces around either number are accepted. Latitude 91 and longitude 181 are out of range,
    // and a missing half, trailing characters or "nan" reject the whole text.
    const Case cases[] = {
        {"30.5,120.25", Coordinate2D{30.5, 120.25}},
        {" -33.9 , 151.2 ", Coordinate2D{-33.9, 151.2}},
        {"91,0", std::nullopt},
        {"0,181", std::nullopt},
        {"30.5", std::nullopt},
        {"30.5,", std::nullopt},
        {"abc,def", std::nullopt},
        {"30.5x,120", std::nullopt},
        {"nan,120", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(FixedLocationProvider::parsePosition(text), expected) << text;
}

}  // namespace
