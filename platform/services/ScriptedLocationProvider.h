#pragma once
#include "platform/services/LocationProvider.h"

#include <vector>

namespace platform {

// Fixes, failures and permission changes arrive when a test (or a host script) says, each `delay`
// seconds from now on the main loop's clock. Permission prompts are recorded and answered with the
// answer set beforehand.
class ScriptedLocationProvider : public LocationProvider {
public:
    explicit ScriptedLocationProvider(AuthorizationStatus status = AuthorizationStatus::AuthorizedWhenInUse);

    // One update holding these fixes, oldest first.
    void pushLocations(std::vector<Location> locations, double delay = 0);
    // One fix at the point, stamped with the time it arrives.
    void pushLocation(Coordinate2D coordinate, double delay = 0);
    void pushFailure(LocationError error, double delay = 0);
    void pushAuthorizationStatus(AuthorizationStatus status, double delay = 0);

    void setPromptAnswer(AuthorizationStatus answer) { promptAnswer_ = answer; }
    const std::vector<AuthorizationKind>& prompts() const { return prompts_; }
    int updateStarts() const { return updateStarts_; }

    void updatesStarted(const LocationManager&) override { ++updateStarts_; }

protected:
    AuthorizationStatus answerToPrompt(AuthorizationKind kind) override;

private:
    AuthorizationStatus promptAnswer_ = AuthorizationStatus::AuthorizedWhenInUse;
    std::vector<AuthorizationKind> prompts_;
    int updateStarts_ = 0;
};

}  // namespace platform
