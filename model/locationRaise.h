#pragma once
#include "platform/services/LocationManager.h"

#include <vector>

// The start-up position fix: one fix lands in the application model (currentCoor, beenGetLocation),
// then updates stop; a failure stops them too. Main thread only.
class locationRaise : public platform::LocationManagerDelegate {
public:
    static constexpr double kDistanceFilterMetres = 100;

    static locationRaise& sharedObj();
    // Starts the shared instance's updates.
    static void startRaise();

    locationRaise();
    platform::LocationManager& manage() { return manage_; }

    // The newest fix of the update wins.
    void didUpdateLocations(platform::LocationManager& manager,
                            const std::vector<platform::Location>& locations) override;
    void didFailWithError(platform::LocationManager& manager, platform::LocationError error) override;

private:
    platform::LocationManager manage_{this};
};
