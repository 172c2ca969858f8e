/*
 * The first startRaise builds the shared instance, whose constructor sets accuracy, distance
 * filter and permission before updates begin. The manager then calls back into the same object,
 * which hands the coordinate to EtyModal and switches the manager off. Another fix needs another
 * startRaise.
 */
#include "model/locationRaise.h"

#include "model/EtyModal.h"
#include "model/LocationPermission.h"

locationRaise& locationRaise::sharedObj() {
    static locationRaise instance;
    return instance;
}

void locationRaise::startRaise() {
    sharedObj().manage_.startUpdatingLocation();
}

locationRaise::locationRaise() {
    manage_.setDesiredAccuracy(platform::LocationManager::kAccuracyBest);
    manage_.setDistanceFilter(kDistanceFilterMetres);
    requestLocationPermissionFromSystem8(manage_, platform::AuthorizationKind::WhenInUse);
}

void locationRaise::didUpdateLocations(platform::LocationManager&,
                                       const std::vector<platform::Location>& locations) {
    // Calling back() on an empty vector is undefined; an empty update writes nothing but still
    // ends the updates.
    if (!locations.empty()) {
        EtyModal& modal = EtyModal::sharedModal();
        modal.beenGetLocation = true;
        modal.setCurrentCoor(locations.back().coordinate);
    }
    manage_.stopUpdatingLocation();
}

// Without this the manager would keep trying, and the receiver with it, for the rest of the run.
void locationRaise::didFailWithError(platform::LocationManager&, platform::LocationError) {
    manage_.stopUpdatingLocation();
}
