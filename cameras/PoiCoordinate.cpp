/*
 * Reads server latitudes and longitudes, as JSON values or optional texts, into a checked
 * coordinate, and converts such a coordinate for the map. Both readers end in withinRange, so they
 * share one set of limits, and a single bad half discards the whole pair.
 */
#include "cameras/PoiCoordinate.h"

#include "platform/core/NumberFormat.h"
#include "platform/services/map/CoordinateConversion.h"

#include <cmath>

using platform::Coordinate2D;
using platform::Json;

namespace {

std::optional<double> degreesOf(const Json& value) {
    if (const auto number = value.asDouble()) return number;
    if (const std::string* text = value.asString()) return platform::parseWholeDouble(*text);
    return std::nullopt;
}

std::optional<Coordinate2D> withinRange(std::optional<double> latitude, std::optional<double> longitude) {
    if (!latitude || !longitude) return std::nullopt;
    const double lat = double(float(*latitude));
    const double lng = double(float(*longitude));
    // Needs the isfinite tests because NaN compares false with any limit and would pass the other
    // two. The limits themselves are allowed: 90 and 180 pass, 90.5 as a latitude does not.
    if (!std::isfinite(lat) || !std::isfinite(lng) || std::abs(lat) > 90 || std::abs(lng) > 180)
        return std::nullopt;
    return Coordinate2D{lat, lng};
}

}  // namespace

std::optional<Coordinate2D> poiServerCoordinate(const Json& latitude, const Json& longitude) {
    return withinRange(degreesOf(latitude), degreesOf(longitude));
}

std::optional<Coordinate2D> poiServerCoordinate(const std::optional<std::string>& latitude,
                                                const std::optional<std::string>& longitude) {
    return withinRange(latitude ? platform::parseWholeDouble(*latitude) : std::nullopt,
                       longitude ? platform::parseWholeDouble(*longitude) : std::nullopt);
}

Coordinate2D poiMapCoordinate(Coordinate2D wgs84) {
    const auto encoded = platform::convertCoordinateFrom(wgs84, platform::CoordinateType::Wgs84);
    return platform::decodeCoordinate(encoded).value_or(wgs84);
}
