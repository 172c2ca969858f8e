/*
 * Shifts coordinates between WGS-84 and GCJ-02 and turns them into and out of the Base64 form the
 * map hands out. The forward way adds a computed offset; the way back searches for the point whose
 * forward image is the given one. Both return points outside a rough box around China as they
 * came. decodeCoordinate() undoes the encoding only, so what it returns is still in the map's
 * system.
 */
#include "platform/services/map/CoordinateConversion.h"

#include "platform/core/Base64.h"
#include "platform/core/Bytes.h"
#include "platform/core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// The ellipsoid the offset formula is stated on (Krasovsky 1940).
constexpr double kSemiMajorAxis = 6378245.0;
constexpr double kEccentricitySquared = 0.00669342162296594323;
constexpr double kPi = std::numbers::pi;

// The formula's two wave sums, in metres-like units, of the offsets from 105° E, 35° N.
double latitudeShift(double x, double y) {
    // The absolute value keeps the root defined west of 105° E, where x is negative.
    double shift = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::abs(x));
    shift += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
    shift += (20.0 * std::sin(y * kPi) + 40.0 * std::sin(y / 3.0 * kPi)) * 2.0 / 3.0;
    shift += (160.0 * std::sin(y / 12.0 * kPi) + 320.0 * std::sin(y * kPi / 30.0)) * 2.0 / 3.0;
    return shift;
}

double longitudeShift(double x, double y) {
    double shift = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::abs(x));
    shift += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
    shift += (20.0 * std::sin(x * kPi) + 40.0 * std::sin(x / 3.0 * kPi)) * 2.0 / 3.0;
    shift += (150.0 * std::sin(x / 12.0 * kPi) + 300.0 * std::sin(x / 30.0 * kPi)) * 2.0 / 3.0;
    return shift;
}

// The GCJ-02 offset at a WGS-84 point, in degrees.
Coordinate2D offsetAt(Coordinate2D wgs84) {
    const double x = wgs84.longitude - 105.0;
    const double y = wgs84.latitude - 35.0;
    const double latitude = wgs84.latitude / 180.0 * kPi;
    const double sine = std::sin(latitude);
    const double magic = 1 - kEccentricitySquared * sine * sine;
    const double sqrtMagic = std::sqrt(magic);
    // A shift in metres becomes degrees through the ellipsoid's radius of curvature along the
    // meridian: 100 m north is about 0.0009 degrees. For longitude below, the radius across the
    // meridian is scaled by the cosine, as circles of latitude shrink towards the poles.
    const double dLatitude = latitudeShift(x, y) * 180.0 /
                             ((kSemiMajorAxis * (1 - kEccentricitySquared)) / (magic * sqrtMagic) * kPi);
    const double dLongitude =
        longitudeShift(x, y) * 180.0 / (kSemiMajorAxis / sqrtMagic * std::cos(latitude) * kPi);
    return {dLatitude, dLongitude};
}

constexpr int kInverseSteps = 30;
constexpr double kInverseTolerance = 1e-9;  // degrees, about 0.1 mm

std::string encoded(double value) {
    return base64Encode(bytesOf(formatFixed(value, 9)));
}

std::optional<double> decoded(const std::string& text) {
    const auto bytes = base64Decode(text);
    if (!bytes) return std::nullopt;
    const std::string number = textOf(*bytes);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars stops at the first character it cannot use, so "12.5abc" would pass as 12.5
    // without the check on the end. It also reads "inf" and "nan", which isfinite turns away.
    if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

bool isOutsideChina(Coordinate2D c) {
    return c.longitude < 72.004 || c.longitude > 137.8347 || c.latitude < 0.8293 || c.latitude > 55.8271;
}

Coordinate2D wgs84ToGcj02(Coordinate2D wgs84) {
    if (isOutsideChina(wgs84)) return wgs84;
    const Coordinate2D offset = offsetAt(wgs84);
    return {wgs84.latitude + offset.latitude, wgs84.longitude + offset.longitude};
}

// The offset changes slowly, so stepping a guess by the error of its own forward image converges fast.
Coordinate2D gcj02ToWgs84(Coordinate2D gcj02) {
    if (isOutsideChina(gcj02)) return gcj02;
    Coordinate2D guess = gcj02;
    // The step count ends the loop even where the tolerance is not met.
    for (int step = 0; step < kInverseSteps; ++step) {
        const Coordinate2D image = wgs84ToGcj02(guess);
        const double dLatitude = image.latitude - gcj02.latitude;
        const double dLongitude = image.longitude - gcj02.longitude;
        // The first image overshoots by one offset, which this takes off: for a target latitude of
        // 30 and an offset of 0.002, the next guess is 29.998.
        guess = {guess.latitude - dLatitude, guess.longitude - dLongitude};
        if (std::abs(dLatitude) < kInverseTolerance && std::abs(dLongitude) < kInverseTolerance) break;
    }
    return guess;
}

EncodedCoordinate convertCoordinateFrom(Coordinate2D coordinate, CoordinateType from) {
    // A coordinate already in GCJ-02 is only encoded; converting it would add the offset a second
    // time.
    const Coordinate2D converted = from == CoordinateType::Wgs84 ? wgs84ToGcj02(coordinate) : coordinate;
    return {encoded(converted.longitude), encoded(converted.latitude)};
}

std::optional<Coordinate2D> decodeCoordinate(const EncodedCoordinate& encoded) {
    const auto longitude = decoded(encoded.x);
    const auto latitude = decoded(encoded.y);
    // The limits themselves pass: latitude 90 and longitude 180 are accepted.
    if (!longitude || !latitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return Coordinate2D{*latitude, *longitude};
}

}  // namespace platform
