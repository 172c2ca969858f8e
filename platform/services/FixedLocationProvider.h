#pragma once
#include "platform/services/LocationProvider.h"

#include <memory>
#include <optional>
#include <string_view>

namespace platform {

// A device standing still: every start of updates gets one fix at the same position. The permission
// prompt is answered with what was asked, or with Denied for a user who says no.
class FixedLocationProvider : public LocationProvider {
public:
    static constexpr const char* kEnvironmentVariable = "TRAFFIC_LOCATION";

    explicit FixedLocationProvider(Coordinate2D position, bool userAllows = true);

    // TRAFFIC_LOCATION="lat,lng" stands there, "denied" refuses permission; anything else (or
    // nothing) stands at the sample city's centre.
    static std::shared_ptr<FixedLocationProvider> fromEnvironment();
    // "30.5,120.25" (white space around the numbers allowed); nothing for anything else.
    static std::optional<Coordinate2D> parsePosition(std::string_view text);

    Coordinate2D position() const { return position_; }
    void updatesStarted(const LocationManager& manager) override;

protected:
    AuthorizationStatus answerToPrompt(AuthorizationKind kind) override;

private:
    Coordinate2D position_;
    bool userAllows_;
};

}  // namespace platform
