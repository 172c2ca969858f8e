#pragma once
#include "platform/services/map/GeocodingService.h"

namespace platform {

class SampleCityPlaces;

// Geocoding from the served city's place table: an address it names once is found, one it names several
// places for is ambiguous, and anything else (another city included) is not found. The table is WGS-84;
// answers are converted into the map's system, and questions out of it.
class PlaceTableGeocoder : public GeocodingService {
public:
    explicit PlaceTableGeocoder(const SampleCityPlaces& places) : places_(places) {}  // not owned

    void geocode(const GeocodeOption& option, GeocodeCompletion completion) override;
    void reverseGeocode(Coordinate2D location, ReverseGeocodeCompletion completion) override;

private:
    const SampleCityPlaces& places_;
};

}  // namespace platform
