/*
 * Simulates a device that does not move, configured from an environment variable. The parsed
 * position and the yes-or-no answer are set at construction; the first is delivered on each start
 * of updates, the second decides the reply to a permission prompt.
 */
#include "platform/services/FixedLocationProvider.h"

#include "platform/core/NumberFormat.h"
#include "platform/core/RunLoop.h"
#include "platform/services/SampleCityPlaces.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

constexpr double kFixAccuracyMetres = 10;

}  // namespace

FixedLocationProvider::FixedLocationProvider(Coordinate2D position, bool userAllows)
    : LocationProvider(AuthorizationStatus::NotDetermined), position_(position), userAllows_(userAllows) {}

std::shared_ptr<FixedLocationProvider> FixedLocationProvider::fromEnvironment() {
    const char* setting = std::getenv(kEnvironmentVariable);
    // A variable that is not set gives a null pointer, which a string_view must not be built from.
    const std::string_view text = setting ? setting : "";
    const Coordinate2D centre = SampleCityPlaces::shared().centre();
    if (text == "denied") return std::make_shared<FixedLocationProvider>(centre, false);
    return std::make_shared<FixedLocationProvider>(parsePosition(text).value_or(centre));
}

std::optional<Coordinate2D> FixedLocationProvider::parsePosition(std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto latitude = parseWholeDouble(text.substr(0, comma));
    const auto longitude = parseWholeDouble(text.substr(comma + 1));
    // Both halves must parse and lie in range: "30.5,120.25" gives a position, while "91,0" gives
    // nothing, so `fromEnvironment` falls back to the centre.
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return Coordinate2D{*latitude, *longitude};
}

void FixedLocationProvider::updatesStarted(const LocationManager& manager) {
    // The fix is stamped with the run loop's date at delivery, so repeated starts give the same
    // place with a newer time.
    deliverLocationsTo(manager, {{position_, kFixAccuracyMetres, RunLoop::main().currentDate()}});
}

AuthorizationStatus FixedLocationProvider::answerToPrompt(AuthorizationKind kind) {
    if (!userAllows_) return AuthorizationStatus::Denied;
    return kind == AuthorizationKind::Always ? AuthorizationStatus::AuthorizedAlways
                                             : AuthorizationStatus::AuthorizedWhenInUse;
}

}  // namespace platform
