/*
 * Turns the device's WGS-84 fixes into GCJ-02 ones for a delegate. A fix goes from the location
 * manager into the stored user location first, then on to the delegate, while errors pass straight
 * through.
 */
#include "platform/services/map/MapLocationService.h"

#include "platform/services/map/CoordinateConversion.h"

namespace platform {

// The cast is made here because the base is private, so std::make_unique could not convert the
// pointer itself.
MapLocationService::MapLocationService(MapLocationServiceDelegate* delegate)
    : manager_(std::make_unique<LocationManager>(static_cast<LocationManagerDelegate*>(this))),
      delegate_(delegate) {
    manager_->setDesiredAccuracy(LocationManager::kAccuracyBest);
}

MapLocationService::~MapLocationService() = default;

void MapLocationService::startUserLocationService() {
    manager_->startUpdatingLocation();
    userLocation_.setUpdating(true);
}

void MapLocationService::stopUserLocationService() {
    manager_->stopUpdatingLocation();
    userLocation_.setUpdating(false);
}

// The delegate comes last and hears of a copy: it may destroy this service and go on reading the update.
void MapLocationService::didUpdateLocations(LocationManager&, const std::vector<Location>& locations) {
    if (locations.empty()) return;
    // Only the last fix of a batch is used.
    Location fix = locations.back();
    fix.coordinate = wgs84ToGcj02(fix.coordinate);
    userLocation_.setLocation(fix);
    const UserLocation update = userLocation_;
    if (delegate_) delegate_->didUpdateUserLocation(*this, update);
}

void MapLocationService::didFailWithError(LocationManager&, LocationError error) {
    if (delegate_) delegate_->didFailToLocateUser(*this, error);
}

}  // namespace platform
