/*
 * Checks how coordinates become place names, first from small JSON tables queried directly, then
 * through the geocoder, whose answers arrive on the main loop. The geocoder test takes its point
 * from the shared sample city, so it relies on that data naming a street at its centre. It must
 * run the loop after each request before reading the answer.
 */
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/services/Geocoder.h"
#include "platform/services/SampleCityPlaces.h"
#include "tests/support/AppTestFixture.h"

#include <optional>
#include <string>

using namespace platform;

namespace {

std::string joined(const Placemark& p) {
    std::string text;
    // An absent part still prints as "[]", so each part keeps its position and a gap shows in the
    // comparison.
    for (const auto* part :
         {&p.administrativeArea, &p.locality, &p.subLocality, &p.thoroughfare, &p.subThoroughfare, &p.name}) {
        text += "[" + part->value_or("") + "]";
    }
    return text;
}

// Parts are filled in one by one: at the centre the 100 m area's "Square" beats the 5000 m area's
// "C", while province and city still come from the larger area. At 550 m the small area drops out
// and the name falls back to "C".
TEST(SampleCityPlaces, SmallerAreasLendTheirPartsOverLargerOnes) {
    const auto places = SampleCityPlaces::fromJson(*Json::parse(R"({
        "centre": {"latitude": 10, "longitude": 20},
        "areas": [
            {"latitude": 10, "longitude": 20, "radius": 100, "street": "Elm", "number": "1", "name": "Square"},
            {"latitude": 10, "longitude": 20, "radius": 5000, "province": "P", "city": "C", "name": "C"},
            {"latitude": 10, "longitude": 20, "radius": 1000, "district": "D"},
            {"latitude": 10, "longitude": 20, "radius": -1, "city": "negative radius"},
            {"latitude": "10", "longitude": 20, "radius": 9000, "city": "text position"},
            {"latitude": 95, "longitude": 20, "radius": 9000, "city": "off the globe"}
        ]})"));
    ASSERT_TRUE(places);
    EXPECT_EQ(places->centre(), (Coordinate2D{10, 20}));
    struct Case {
        Coordinate2D point;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {{10, 20}, "[P][C][D][Elm][1][Square]"},
        {{10.005, 20}, "[P][C][D][][][C]"},  // about 550 m north
        {{10.02, 20}, "[P][C][][][][C]"},    // about 2.2 km
        {{10.1, 20}, std::nullopt},          // about 11 km: outside the city
    };
    for (const auto& [point, expected] : cases) {
        const auto placemark = places->placemarkAt(point);
        // No placemark stays nullopt, distinct from a placemark whose parts are all empty.
        EXPECT_EQ(placemark ? std::optional(joined(*placemark)) : std::nullopt, expected) << point.latitude;
    }
}

TEST(SampleCityPlaces, RefusesATableWithoutACentre) {
    // Each text is well-formed JSON, since the parse result is dereferenced unchecked; the refusal
    // comes from fromJson.
    for (const char* text : {R"({"areas": []})", R"({"centre": {"latitude": 10}})", "[]", "null"}) {
        EXPECT_FALSE(SampleCityPlaces::fromJson(*Json::parse(text))) << text;
    }
    EXPECT_FALSE(SampleCityPlaces::load("/nonexistent/places.json"));
}

class GeocoderTest : public testsupport::AppTest {};

TEST_F(GeocoderTest, AnswersFromTheSampleCityOnTheMainLoop) {
    const Coordinate2D centre = SampleCityPlaces::shared().centre();
    Geocoder geocoder;
    std::vector<Placemark> found;
    std::optional<LocationError> failure;
    int answers = 0;
    auto record = [&](std::vector<Placemark> placemarks, std::optional<LocationError> error) {
        ++answers;
        found = std::move(placemarks);
        failure = error;
    };

    geocoder.reverseGeocodeLocation({centre, 10, {}}, record);
    // The answer must not arrive inside the call itself.
    EXPECT_EQ(answers, 0);
    RunLoop::main().runUntilIdle();
    ASSERT_EQ(answers, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(failure);
    EXPECT_TRUE(found[0].locality && found[0].subLocality && found[0].thoroughfare) << joined(found[0]);

    // Negating both coordinates gives a point far outside the city. The count is cumulative, and
    // record overwrites the earlier result.
    geocoder.reverseGeocodeLocation({{-centre.latitude, -centre.longitude}, 10, {}}, record);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(failure, LocationError::GeocodeFoundNoResult);
}

}  // namespace
