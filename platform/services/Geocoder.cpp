/*
 * Looks the position up in the sample city before returning, but posts the answer to the main
 * queue, so the completion does not run inside the call. An empty completion means no lookup.
 */
#include "platform/services/Geocoder.h"

#include "platform/core/Dispatch.h"
#include "platform/services/SampleCityPlaces.h"

namespace platform {

void Geocoder::reverseGeocodeLocation(const Location& location, Completion completion) {
    if (!completion) return;
    const auto placemark = SampleCityPlaces::shared().placemarkAt(location.coordinate);
    dispatchMain([placemark, completion = std::move(completion)] {
        if (placemark) {
            completion({*placemark}, std::nullopt);
        } else {
            completion({}, LocationError::GeocodeFoundNoResult);
        }
    });
}

}  // namespace platform
