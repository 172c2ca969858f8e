/*
 * Checks address search in both directions, the place table against the sample server's roads,
 * location reports and the key that starts the map manager. A search answers through the main run
 * loop: a test starts it, drains the loop, then reads what the delegate kept. Location tests
 * install a scripted provider, push fixes into it and advance the loop until the delegate has
 * them. The place table and the pushed fixes are in WGS-84 while answers and reports are in the
 * map's system, so expected positions go through wgs84ToGcj02 before they are compared.
 */
#include "platform/core/RunLoop.h"
#include "platform/services/SampleCityPlaces.h"
#include "platform/services/ScriptedLocationProvider.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/services/map/GeocodeSearch.h"
#include "platform/services/map/GeocodeSearchDelegate.h"
#include "platform/services/map/MapLocationService.h"
#include "platform/services/map/MapManager.h"
#include "tests/support/AppTestFixture.h"
#include "tools/sample-server/CityMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace platform;

namespace {

// Keeps the last answer for a test to read once the loop has run. The optionals tell "never
// called" from "called with an empty result", and the one code serves both directions, so each
// lookup takes a fresh object.
class Answers : public GeocodeSearchDelegate {
public:
    void onGetGeoCodeResult(GeocodeSearch&, const GeocodeResult& result, SearchErrorCode code) override {
        forward = result;
        // The parameter hides the member of the same name, hence this->.
        this->code = code;
    }
    void onGetReverseGeoCodeResult(GeocodeSearch&, const ReverseGeocodeResult& result,
                                   SearchErrorCode code) override {
        reverse = result;
        this->code = code;
    }
    std::optional<GeocodeResult> forward;
    std::optional<ReverseGeocodeResult> reverse;
    std::optional<SearchErrorCode> code;
};

class MapGeocodingTest : public testsupport::AppTest {
protected:
    // A search started and let go, as the map screens do; the answer still arrives.
    std::shared_ptr<Answers> lookUp(const std::string& address, const std::string& city) {
        auto answers = std::make_shared<Answers>();
        auto search = GeocodeSearch::create();
        search->setDelegate(answers);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a helper that
        // returns a pointer cannot do.
        EXPECT_TRUE(search->geoCode({address, city})) << address;
        // Has to come before the loop runs; afterwards the search would already be answered and
        // letting it go would show nothing.
        search.reset();
        RunLoop::main().runUntilIdle();
        return answers;
    }
    // Takes a coordinate already in the map's system, so callers holding WGS-84 convert it first.
    // Unlike lookUp, it holds the search until the answer is in.
    std::shared_ptr<Answers> lookUpAt(Coordinate2D mapSystem) {
        auto answers = std::make_shared<Answers>();
        auto search = GeocodeSearch::create();
        search->setDelegate(answers);
        EXPECT_TRUE(search->reverseGeoCode({mapSystem}));
        RunLoop::main().runUntilIdle();
        return answers;
    }
};

TEST_F(MapGeocodingTest, FindsAddressesOfTheServedCityInTheMapsSystem) {
    const Coordinate2D square{29.8850, 118.4350};  // WGS-84, as the place table holds it
    struct Case {
        const char* address;
        const char* city;
        SearchErrorCode code;
        const char* found;
    };
    // The rows vary one thing at a time: the city by either name, in other letter case or only
    // inside the address, and spaces around the address. An unknown house number falls back to its
    // road, while a fragment such as "人民", which fits both 人民路 and 人民广场, is ambiguous and picks
    // neither. A known street in another city is not found.
    const Case cases[] = {
        {"人民路1号", "Dunmere", SearchErrorCode::NoError, "敦梅市老城区人民路1号"},
        {" 人民广场 ", "敦梅市", SearchErrorCode::NoError, "敦梅市老城区人民路1号"},
        {"敦梅市人民路1号", "", SearchErrorCode::NoError, "敦梅市老城区人民路1号"},
        {"人民路99号", "dunmere", SearchErrorCode::NoError,
         "敦梅市老城区人民路"},  // a number it does not know
        {"中山路", "Dunmere", SearchErrorCode::NoError, "敦梅市老城区中山路"},
        {"滨江区", "Dunmere", SearchErrorCode::NoError, "敦梅市滨江区"},
        {"人民", "Dunmere", SearchErrorCode::AmbiguousKeyword, ""},
        {"路", "Dunmere", SearchErrorCode::AmbiguousKeyword, ""},
        {"火星路", "Dunmere", SearchErrorCode::ResultNotFound, ""},
        {"人民路1号", "北京市", SearchErrorCode::ResultNotFound, ""},
    };
    for (const auto& c : cases) {
        const auto answers = lookUp(c.address, c.city);
        // Stops the test before the optionals are dereferenced, which would be undefined had no
        // answer come.
        ASSERT_TRUE(answers->code) << c.address;
        EXPECT_EQ(*answers->code, c.code) << c.address;
        ASSERT_TRUE(answers->forward) << c.address;
        // Failed rows expect an empty address, so the delegate must be given a result even with an
        // error code.
        EXPECT_EQ(answers->forward->address, c.found) << c.address;
    }
    const auto found = lookUp("人民路1号", "Dunmere");
    // A centimetre's tolerance also catches an answer left in WGS-84.
    EXPECT_LT(distanceInMetres(found->forward->location, wgs84ToGcj02(square)), 0.01);
    // A road is found at its middle.
    const sampleserver::CityRoad& road = sampleserver::cityMap().roads[1];
    // pointAt takes the fraction of the way along the road. The index relies on the order of the
    // city map: roads[1] must stay 中山路.
    const sampleserver::GeoPoint middle = road.pointAt(0.5);
    EXPECT_LT(distanceInMetres(lookUp("中山路", "")->forward->location,
                               wgs84ToGcj02({middle.latitude, middle.longitude})),
              1);
}

TEST_F(MapGeocodingTest, RefusesToSendASearchWithoutAnAddress) {
    auto search = GeocodeSearch::create();
    EXPECT_FALSE(search->geoCode({"", "Dunmere"}));
    EXPECT_FALSE(search->geoCode({"  ", "Dunmere"}));
    // This search stays pending until the loop runs, which is why the next one is refused; once it
    // is answered, the same object accepts another.
    EXPECT_TRUE(search->geoCode({"人民路", "Dunmere"}));
    EXPECT_FALSE(search->geoCode({"中山路", "Dunmere"})) << "one search at a time";
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(search->geoCode({"中山路", "Dunmere"}));
}

TEST_F(MapGeocodingTest, NamesTheAddressAtACoordinateOfTheMapsSystem) {
    const auto atSquare = lookUpAt(wgs84ToGcj02({29.8850, 118.4350}));
    // An empty optional equals no code, so this also fails when no answer came, before reverse is
    // dereferenced.
    ASSERT_EQ(atSquare->code, SearchErrorCode::NoError);
    EXPECT_EQ(atSquare->reverse->address, "敦梅市老城区人民路1号");
    EXPECT_EQ(atSquare->reverse->addressDetail.name, "人民广场");
    // Along a road, away from the named addresses, the road gives the street.
    const sampleserver::GeoPoint onRoad = sampleserver::cityMap().roads[12].pointAt(0.2);  // 环城南路
    const auto alongRoad = lookUpAt(wgs84ToGcj02({onRoad.latitude, onRoad.longitude}));
    ASSERT_EQ(alongRoad->code, SearchErrorCode::NoError);
    EXPECT_EQ(alongRoad->reverse->address, "敦梅市南山区环城南路");
    // Passed without conversion: the point lies some ten degrees north of the city, so the shift
    // between the systems cannot matter.
    const auto outside = lookUpAt({39.9, 116.4});
    EXPECT_EQ(outside->code, SearchErrorCode::ResultNotFound);
    EXPECT_EQ(outside->reverse->address, "");
}

TEST_F(MapGeocodingTest, AnswersNobodyWhoseDelegateIsGone) {
    auto answers = std::make_shared<Answers>();
    auto search = GeocodeSearch::create();
    search->setDelegate(answers);
    ASSERT_TRUE(search->geoCode({"人民路", "Dunmere"}));
    // Dropped after the search is sent and before the loop runs, so the answer finds its receiver
    // gone.
    answers.reset();
    RunLoop::main().runUntilIdle();  // nothing to crash on
    // The search must end even with nobody to tell, or it would go on refusing new ones.
    EXPECT_FALSE(search->isSearching());
}

// The place table and the sample server describe the same streets.
TEST(SampleCityPlaces, HoldTheRoadsTheSampleServerDraws) {
    const SampleCityPlaces& places = SampleCityPlaces::shared();
    for (const sampleserver::CityRoad& road : sampleserver::cityMap().roads) {
        // Both ends of the road and a point between them.
        for (const double along : {0.0, 0.3, 1.0}) {
            const sampleserver::GeoPoint point = road.pointAt(along);
            const auto placemark = places.placemarkAt({point.latitude, point.longitude});
            ASSERT_TRUE(placemark) << road.name;
            // Where a house number is given the placemark describes that address, so the road's
            // name is compared only at points without one.
            if (!placemark->subThoroughfare) {
                EXPECT_EQ(placemark->thoroughfare, road.name) << along;
            }
        }
        const auto named = places.placesNamed(road.name);
        // Exactly one match: none would make front() invalid, and two would leave the road's name
        // ambiguous.
        ASSERT_EQ(named.size(), 1u) << road.name;
        const sampleserver::GeoPoint middle = road.pointAt(0.5);
        // Both sides are in WGS-84 here, so nothing is converted.
        EXPECT_LT(distanceInMetres(named.front().position, {middle.latitude, middle.longitude}), 1)
            << road.name;
    }
    EXPECT_TRUE(places.isCityNamed("DUNMERE"));
    EXPECT_TRUE(places.isCityNamed(sampleserver::cityMap().cityName));
    EXPECT_FALSE(places.isCityNamed("北京市"));
}

// Records reports and, when asked, destroys the service from inside its own callback. The service
// gets a plain pointer to this object, so the object has to outlive it.
class Located : public MapLocationServiceDelegate {
public:
    void didUpdateUserLocation(MapLocationService& service, const UserLocation& update) override {
        // Stored by value before anything else, since update and service are references that must
        // not be used once owner is reset.
        updates.push_back(update.coordinate());
        if (stopAndForget) {
            service.stopUserLocationService();
            owner.reset();  // the service goes while it reports, as a form's locate button lets it go
        }
    }
    std::vector<Coordinate2D> updates;
    bool stopAndForget = false;
    // Null unless a test hands the service over; it must then be the very service that reports, or
    // the reset would not destroy the caller.
    std::unique_ptr<MapLocationService> owner;
};

class MapLocationServiceTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Installed before a test body creates its service, so that the service finds the scripted
        // provider.
        LocationProvider::setShared(provider);
    }
    void TearDown() override {
        // The shared slot outlives the fixture, so it is cleared here to keep this provider out of
        // later tests.
        LocationProvider::setShared(nullptr);
        AppTest::TearDown();
    }
    std::shared_ptr<ScriptedLocationProvider> provider = std::make_shared<ScriptedLocationProvider>();
};

TEST_F(MapLocationServiceTest, ReportsEachFixInTheMapsSystemWhileItRuns) {
    Located located;
    // Declared after its delegate and therefore destroyed before it.
    MapLocationService service(&located);
    EXPECT_EQ(service.userLocation().coordinate(), (Coordinate2D{}));
    service.startUserLocationService();
    const Coordinate2D first{29.8850, 118.4350}, second{29.8900, 118.4400};
    provider->pushLocation(first);
    provider->pushLocation(second, 1);
    // Both fixes must have arrived by now, in the order they were pushed, as the indexed checks
    // below assume.
    RunLoop::main().advance(2);
    ASSERT_EQ(located.updates.size(), 2u);
    EXPECT_LT(distanceInMetres(located.updates[0], wgs84ToGcj02(first)), 0.01);
    EXPECT_EQ(service.userLocation().coordinate(), located.updates[1]);
    service.stopUserLocationService();
    // Pushed and then given time to arrive, so a count still at 2 shows that the stop holds, not
    // that the fix is late.
    provider->pushLocation(first);
    RunLoop::main().advance(1);
    EXPECT_EQ(located.updates.size(), 2u);
}

TEST_F(MapLocationServiceTest, MayBeLetGoFromInsideItsOwnReport) {
    Located located;
    located.stopAndForget = true;
    // The two refer to each other: located owns the service, and the service reports to located.
    located.owner = std::make_unique<MapLocationService>(&located);
    located.owner->startUserLocationService();
    provider->pushLocation({29.8850, 118.4350});
    RunLoop::main().advance(1);
    EXPECT_EQ(located.updates.size(), 1u);
    // An empty owner proves that the callback took the branch that destroys the service.
    EXPECT_FALSE(located.owner);
}

TEST(MapManager, StartsOnlyWithAKeyOfTwentyFourLettersAndDigits) {
    MapManager manager;
    EXPECT_FALSE(manager.start("short"));
    // Has the full 24 characters, 23 letters and a "!", so it is the character check that refuses
    // it and not the length.
    EXPECT_FALSE(manager.start("ABCDEFGHIJKLMNOPQRSTUVW!"));
    EXPECT_FALSE(manager.isStarted());
    // A refused key leaves the manager usable: the same object starts once the key is good.
    EXPECT_TRUE(manager.start("ABCDEFGHIJKLMNOPQRSTUVW1"));
    EXPECT_TRUE(manager.isStarted());
}

}  // namespace
