/*
 * Static calls forward to one shared instance, which is also the delegate of its own location
 * manager. A fix moves the state code, stores the coordinate and then asks the shared geocoder for
 * the address. That answer arrives through a separate callback, so locality and name can lag
 * behind the position.
 */
#include "model/ZelLocateHelper.h"

#include "model/LocationPermission.h"

ZelLocateHelper& ZelLocateHelper::sharedObj() {
    static ZelLocateHelper instance;
    return instance;
}

platform::Geocoder& ZelLocateHelper::sharedCLGeocoder() {
    static platform::Geocoder geocoder;
    return geocoder;
}

void ZelLocateHelper::startUpdateLocate() {
    sharedObj().locateManager_.startUpdatingLocation();
}
void ZelLocateHelper::stopUpdateLocate() {
    sharedObj().locateManager_.stopUpdatingLocation();
}
int ZelLocateHelper::getCurrentState() {
    return sharedObj().myCurrentState_;
}
void ZelLocateHelper::setStateChangeBlock(StateBlock block) {
    sharedObj().updateStateBlock = std::move(block);
}
std::optional<std::string> ZelLocateHelper::getCurrentAddressLocality() {
    return sharedObj().addressLocality_;
}
std::optional<std::string> ZelLocateHelper::getCurrentAddressName() {
    return sharedObj().addressName_;
}
platform::Coordinate2D ZelLocateHelper::getCurrentLocateCoor() {
    return sharedObj().currentCoor();
}

// Construction asks for permission, so the first static call that reaches sharedObj, even
// getCurrentState, triggers the request.
ZelLocateHelper::ZelLocateHelper() {
    requestLocationPermissionFromSystem8(locateManager_, platform::AuthorizationKind::WhenInUse);
}

platform::Coordinate2D ZelLocateHelper::currentCoor() const {
    std::lock_guard lock(coordinateMutex_);
    return currentCoor_;
}

void ZelLocateHelper::didUpdateToLocation(platform::LocationManager&, const platform::Location& newLocation,
                                          const std::optional<platform::Location>&) {
    LocateStateCode::move(myCurrentState_, updateStateBlock, LocateStateCode::kLocated);
    {
        // The lock covers the whole assignment, so a reader on another thread can't pair one fix's
        // latitude with another's longitude. It is released before geocoding starts.
        std::lock_guard lock(coordinateMutex_);
        currentCoor_ = newLocation.coordinate;
    }
    sharedCLGeocoder().reverseGeocodeLocation(
        newLocation,
        [this, alive = std::weak_ptr(alive_)](std::vector<platform::Placemark> placemarks, auto) {
            // The answer may come after this object is gone. Destroying the helper releases
            // alive_, so an expired pointer means no member may be touched.
            if (alive.expired()) return;
            // With several placemarks the last one wins; an empty answer leaves the previous
            // address in place.
            for (const platform::Placemark& placemark : placemarks) {
                beenGetAddress_ = true;
                addressLocality_ = placemark.locality;
                addressName_ = placemark.name;
            }
        });
}

void ZelLocateHelper::didFailWithError(platform::LocationManager&, platform::LocationError) {
    LocateStateCode::move(myCurrentState_, updateStateBlock, LocateStateCode::kFailed);
    beenGetAddress_ = false;
}
