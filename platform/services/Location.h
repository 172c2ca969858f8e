#pragma once
#include "platform/core/Coordinate.h"
#include "platform/core/Date.h"

namespace platform {

// One position fix as the device reports it.
struct Location {
    Coordinate2D coordinate;
    double horizontalAccuracy = 10;  // metres; negative when the fix has no valid position
    Date timestamp;
    bool operator==(const Location&) const = default;
};

// The phone's error codes for locating and geocoding, with the same numbers.
enum class LocationError {
    LocationUnknown = 0,  // no fix for now; the manager keeps trying
    Denied = 1,           // the user has not allowed this app to locate
    Network = 2,
    GeocodeFoundNoResult = 8,
};

// What the user has allowed this app; one value for the whole app.
enum class AuthorizationStatus { NotDetermined, Restricted, Denied, AuthorizedAlways, AuthorizedWhenInUse };

// The two kinds of permission an app can ask for.
enum class AuthorizationKind { WhenInUse, Always };

bool isAuthorized(AuthorizationStatus status);

// Great-circle distance in metres.
double distanceInMetres(Coordinate2D from, Coordinate2D to);

}  // namespace platform
