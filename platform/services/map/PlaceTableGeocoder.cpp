/*
 * Looks up addresses and coordinates in a place table. Both lookups start from not found, work out
 * the answer at once and pass it to the completion through dispatchMain instead of calling it
 * directly.
 */
#include "platform/services/map/PlaceTableGeocoder.h"

#include "platform/core/Dispatch.h"
#include "platform/services/SampleCityPlaces.h"
#include "platform/services/map/CoordinateConversion.h"

namespace platform {

void PlaceTableGeocoder::geocode(const GeocodeOption& option, GeocodeCompletion completion) {
    if (!completion) return;
    GeocodeResult result;
    SearchErrorCode code = SearchErrorCode::ResultNotFound;
    if (places_.isCityNamed(option.city)) {
        const auto found = places_.placesNamed(option.address);
        // Only a single match gives a position; with two or more the result stays empty and the
        // code alone tells why.
        if (found.size() == 1) {
            result = {wgs84ToGcj02(found.front().position), addressText(found.front().parts)};
            code = SearchErrorCode::NoError;
        } else if (found.size() > 1) {
            code = SearchErrorCode::AmbiguousKeyword;
        }
    }
    // The lambda owns the completion and the result and captures nothing of the geocoder, so it
    // doesn't need the geocoder to outlive the call.
    dispatchMain(
        [completion = std::move(completion), result = std::move(result), code] { completion(result, code); });
}

void PlaceTableGeocoder::reverseGeocode(Coordinate2D location, ReverseGeocodeCompletion completion) {
    if (!completion) return;
    ReverseGeocodeResult result;
    // The caller's own coordinate goes back unconverted, even when no place is found.
    result.location = location;
    SearchErrorCode code = SearchErrorCode::ResultNotFound;
    if (const auto placemark = places_.placemarkAt(gcj02ToWgs84(location))) {
        result.address = addressText(*placemark);
        result.addressDetail = *placemark;
        code = SearchErrorCode::NoError;
    }
    dispatchMain(
        [completion = std::move(completion), result = std::move(result), code] { completion(result, code); });
}

}  // namespace platform
