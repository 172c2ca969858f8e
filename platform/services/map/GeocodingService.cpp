/*
 * Keeps the one geocoding service the app shares, making the place table's on first request if
 * none was set.
 */
#include "platform/services/map/GeocodingService.h"

#include "platform/services/SampleCityPlaces.h"
#include "platform/services/map/PlaceTableGeocoder.h"

namespace platform {

namespace {

std::shared_ptr<GeocodingService>& chosen() {
    static std::shared_ptr<GeocodingService> service;
    return service;
}

}  // namespace

std::shared_ptr<GeocodingService> GeocodingService::shared() {
    if (!chosen()) chosen() = std::make_shared<PlaceTableGeocoder>(SampleCityPlaces::shared());
    return chosen();
}

void GeocodingService::setShared(std::shared_ptr<GeocodingService> service) {
    // After a null here, the next call of shared() makes a new default service.
    chosen() = std::move(service);
}

}  // namespace platform
