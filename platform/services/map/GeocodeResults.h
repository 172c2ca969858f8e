#pragma once
#include "platform/core/Coordinate.h"
#include "platform/services/Placemark.h"

#include <string>

namespace platform {

// How a search ended, with the numbers of the phone's map component: 0 found, and the failures an app
// turns into its alert texts. The place table finds or reports ResultNotFound (5) and AmbiguousKeyword
// (1); the route codes belong to route searches, which this component does not make.
enum class SearchErrorCode : int {
    NoError = 0,
    AmbiguousKeyword = 1,
    AmbiguousRouteAddress = 2,
    NotSupportBus = 3,
    NotSupportBusTwoCities = 4,
    ResultNotFound = 5,
    StartEndTooNear = 6,
};

// What to look up: an address text in a city (a city name the service does not serve finds nothing).
struct GeocodeOption {
    std::string address;
    std::string city;
};

struct ReverseGeocodeOption {
    Coordinate2D reverseGeoPoint;  // in the map's coordinate system
};

// Coordinates of both results are in the map's own coordinate system, to be drawn as they come.
struct GeocodeResult {
    Coordinate2D location;
    std::string address;
};

struct ReverseGeocodeResult {
    Coordinate2D location;
    std::string address;      // "敦梅市老城区人民路1号"
    Placemark addressDetail;  // the parts of the address
};

}  // namespace platform
