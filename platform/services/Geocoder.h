#pragma once
#include "platform/services/Location.h"
#include "platform/services/Placemark.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {

// Turns a position into address parts. The stand-in answers from the sample city's areas; a point
// outside all of them fails with GeocodeFoundNoResult.
class Geocoder {
public:
    // Placemarks with no error, or no placemarks and the error.
    using Completion = std::function<void(std::vector<Placemark>, std::optional<LocationError>)>;

    // Returns at once; the completion runs later on the main thread.
    void reverseGeocodeLocation(const Location& location, Completion completion);
};

}  // namespace platform
