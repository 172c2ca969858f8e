// The served city is the app's configuration; the sample server and the stand-in geocoder are made up
// apart from the app, so this is where the three are held to the same city.
#include "model/ServedCity.h"
#include "platform/services/SampleCityPlaces.h"
#include "tools/sample-server/CityMap.h"

#include <gtest/gtest.h>

TEST(ServedCity, IsTheCityTheSampleServerServesAndTheGeocoderKnows) {
    const sampleserver::CityMap& city = sampleserver::cityMap();
    EXPECT_EQ(city.cityName, ServedCity::kCityName);
    EXPECT_EQ(city.platePrefix, ServedCity::kPlatePrefix);
    EXPECT_EQ((platform::Coordinate2D{city.centre.latitude, city.centre.longitude}), ServedCity::kMapCentre);

    const platform::SampleCityPlaces& places = platform::SampleCityPlaces::shared();
    EXPECT_EQ(places.centre(), ServedCity::kMapCentre);
    const auto placemark = places.placemarkAt(ServedCity::kMapCentre);
    ASSERT_TRUE(placemark);
    EXPECT_EQ(placemark->locality, ServedCity::kCityName);
}
