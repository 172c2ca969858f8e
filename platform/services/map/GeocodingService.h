#pragma once
#include "platform/services/map/GeocodeResults.h"

#include <functional>
#include <memory>

namespace platform {

// Where the map's geocoding answers come from: here the served city's place table (PlaceTableGeocoder);
// a real geocoding service can take its place. Coordinates are in the map's system both ways, and the
// answers arrive later on the main run loop.
class GeocodingService {
public:
    using GeocodeCompletion = std::function<void(GeocodeResult, SearchErrorCode)>;
    using ReverseGeocodeCompletion = std::function<void(ReverseGeocodeResult, SearchErrorCode)>;

    virtual ~GeocodingService() = default;

    // The service of the app; the place table of the bundle until another is set. Main thread only.
    static std::shared_ptr<GeocodingService> shared();
    static void setShared(std::shared_ptr<GeocodingService> service);

    virtual void geocode(const GeocodeOption& option, GeocodeCompletion completion) = 0;
    virtual void reverseGeocode(Coordinate2D location, ReverseGeocodeCompletion completion) = 0;
};

}  // namespace platform
