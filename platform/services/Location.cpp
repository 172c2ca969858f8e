/*
 * Tells whether a permission allows locating, and measures distance over a spherical Earth with
 * the haversine formula.
 */
#include "platform/services/Location.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr double kEarthRadiusMetres = 6371000.0;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}
}  // namespace

bool isAuthorized(AuthorizationStatus status) {
    return status == AuthorizationStatus::AuthorizedAlways ||
           status == AuthorizationStatus::AuthorizedWhenInUse;
}

double distanceInMetres(Coordinate2D from, Coordinate2D to) {
    const double dLat = radians(to.latitude - from.latitude);
    const double dLng = radians(to.longitude - from.longitude);
    // The squared sines make the date line harmless: from 179 to -179 degrees of longitude counts
    // as 2 degrees, not 358.
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(radians(from.latitude)) *
                                                                   std::cos(radians(to.latitude)) *
                                                                   std::sin(dLng / 2) * std::sin(dLng / 2);
    // Rounding can push `a` just above 1 for opposite points, where asin would give NaN. One
    // degree of latitude comes to about 111,195 m.
    return 2 * kEarthRadiusMetres * std::asin(std::sqrt(std::min(1.0, a)));
}

}  // namespace platform
