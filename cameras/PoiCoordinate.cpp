#include "cameras/PoiCoordinate.h"

#include "platform/services/map/CoordinateConversion.h"
#include "ui/StringCategory.h"

#include <charconv>
#include <cmath>

using platform::Coordinate2D;
using platform::Json;

namespace {

std::optional<double> degreesOfText(const std::string& text) {
    const std::string trimmed = trimValue(text);
    double value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<double> degreesOf(const Json& value) {
    if (const auto number = value.asDouble()) return number;
    if (const std::string* text = value.asString()) return degreesOfText(*text);
    return std::nullopt;
}

std::optional<Coordinate2D> withinRange(std::optional<double> latitude, std::optional<double> longitude) {
    if (!latitude || !longitude) return std::nullopt;
    const double lat = double(float(*latitude));
    const double lng = double(float(*longitude));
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
    return withinRange(latitude ? degreesOfText(*latitude) : std::nullopt,
                       longitude ? degreesOfText(*longitude) : std::nullopt);
}

Coordinate2D poiMapCoordinate(Coordinate2D wgs84) {
    const auto encoded = platform::convertCoordinateFrom(wgs84, platform::CoordinateType::Wgs84);
    return platform::decodeCoordinate(encoded).value_or(wgs84);
}
