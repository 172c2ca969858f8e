/*
 * Turns WGS-84 positions into pixels of a whole zoom level: the offset formula moves the point
 * first, then the projection scales it. Nothing here keeps state, so tiles and labels that ask for
 * the same point get the same pixel.
 */
#include "tools/sample-server/MapProjection.h"

#include <cmath>
#include <numbers>

namespace sampleserver {

namespace {

using std::numbers::pi;
constexpr double kKrasovskyA = 6378245.0;
constexpr double kKrasovskyE2 = 0.00669342162296594323;
constexpr double kSphereRadius = 6378137.0;

}  // namespace

// The offset formula as published, from 105° E, 35° N.
GeoPoint mapSystemOf(GeoPoint wgs84) {
    const double x = wgs84.longitude - 105.0, y = wgs84.latitude - 35.0;
    const double shortWaves = (20.0 * std::sin(6.0 * pi * x) + 20.0 * std::sin(2.0 * pi * x)) * 2.0 / 3.0;
    double north = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x));
    north += shortWaves + (20.0 * std::sin(pi * y) + 40.0 * std::sin(pi * y / 3.0)) * 2.0 / 3.0 +
             (160.0 * std::sin(pi * y / 12.0) + 320.0 * std::sin(pi * y / 30.0)) * 2.0 / 3.0;
    double east = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x));
    east += shortWaves + (20.0 * std::sin(pi * x) + 40.0 * std::sin(pi * x / 3.0)) * 2.0 / 3.0 +
            (150.0 * std::sin(pi * x / 12.0) + 300.0 * std::sin(pi * x / 30.0)) * 2.0 / 3.0;
    const double phi = wgs84.latitude * pi / 180.0;
    // The sums above are metres. The two radii of the ellipsoid at this latitude turn them into
    // degrees, north along the meridian and east along the parallel.
    const double w = 1.0 - kKrasovskyE2 * std::sin(phi) * std::sin(phi);
    const double meridianRadius = kKrasovskyA * (1.0 - kKrasovskyE2) / (w * std::sqrt(w));
    const double parallelRadius = kKrasovskyA / std::sqrt(w) * std::cos(phi);
    return {wgs84.latitude + north * 180.0 / (meridianRadius * pi),
            wgs84.longitude + east * 180.0 / (parallelRadius * pi)};
}

TilePixel levelPixelOf(GeoPoint point, int zoom) {
    const double size = 256.0 * std::pow(2.0, zoom);
    const double phi = point.latitude * pi / 180.0;
    // Latitude 0, longitude 0 is the middle of the level: 131072 in both directions at zoom 10,
    // whose side is 262144. y grows southwards, and the logarithm has no finite value at the
    // poles.
    return {(point.longitude / 360.0 + 0.5) * size,
            (0.5 - std::log((1.0 + std::sin(phi)) / (1.0 - std::sin(phi))) / (4.0 * pi)) * size};
}

TilePixel levelPixelOfCityPoint(GeoPoint wgs84, int zoom) {
    return levelPixelOf(mapSystemOf(wgs84), zoom);
}

double metresPerLevelPixel(int zoom) {
    const double phi = cityMap().centre.latitude * pi / 180.0;
    return 2.0 * pi * kSphereRadius * std::cos(phi) / (256.0 * std::pow(2.0, zoom));
}

}  // namespace sampleserver
