/*
 * Passes the device's fixes and failures to the clients that want them and to the application
 * model. The static calls record each client's wish and callbacks in one map keyed by client id,
 * and the device is stopped once no entry wants updates. A fix is stored first, then sent to the
 * geocoder, and then the state code moves and the success callbacks run; the place name follows
 * separately when the geocoder answers.
 */
#include "model/QRV_LocationManager.h"

#include "model/EtyModal.h"
#include "model/LocationPermission.h"

#include <algorithm>

namespace {

// Copied first, so a callback that replaces itself does not destroy the function it runs in.
void runIfSet(const std::function<void()>& block) {
    if (std::function<void()> copy = block) copy();
}

// Lets forgetClient() see whether a manager exists without making one, as a call to
// sharedInstance() would.
QRV_LocationManager* madeInstance = nullptr;  // the shared one, once made

}  // namespace

// Never destroyed: clients living in other statics withdraw from it when the app ends.
QRV_LocationManager& QRV_LocationManager::sharedInstance() {
    static auto* instance = madeInstance = new QRV_LocationManager;
    return *instance;
}

void QRV_LocationManager::forgetForNewRun() {
    QRV_LocationManager& manager = sharedInstance();
    manager.locManager_.stopUpdatingLocation();
    manager.updateStateBlock = {};
    manager.addressUpdateBlock = {};
    manager.clients_.clear();
    {
        // current2DCoordinate() may be reading on another thread.
        std::lock_guard lock(manager.coordinateMutex_);
        manager.current2DCoordinate_ = {};
    }
    manager.currentLocName_ = kUnknownPlaceName;
    manager.beenLocated_ = false;
    manager.myCurrentState_ = LocateStateCode::kNoFix;
    // Dropping the old token expires the weak pointers held by geocoder requests already sent, so
    // their answers cannot bring back an old place name; later requests watch the new token.
    manager.alive_ = std::make_shared<char>();
}

platform::Geocoder& QRV_LocationManager::sharedCLGeocoder() {
    static platform::Geocoder geocoder;
    return geocoder;
}

void QRV_LocationManager::startUpdateLocate(const LocationClient& client) {
    QRV_LocationManager& manager = sharedInstance();
    // A client seen for the first time gets its entry here, with empty callbacks.
    manager.interestOf(client).wantsUpdates = true;
    manager.locManager_.stopUpdatingLocation();
    manager.locManager_.startUpdatingLocation();
}

void QRV_LocationManager::stopUpdateLocate(const LocationClient& client) {
    QRV_LocationManager& manager = sharedInstance();
    manager.interestOf(client).wantsUpdates = false;
    manager.followWhileWanted();
}

// A client going away makes no manager: one made while the app ends would find the platform's gone.
void QRV_LocationManager::forgetClient(std::uint64_t clientId) {
    // An unknown id erases nothing, and the device is then left as it is.
    if (madeInstance && madeInstance->clients_.erase(clientId) > 0) madeInstance->followWhileWanted();
}

void QRV_LocationManager::followWhileWanted() {
    // False for an empty map too, so the last client to leave stops the device. Updates are never
    // started here, only in startUpdateLocate().
    const bool wanted =
        std::ranges::any_of(clients_, [](const auto& entry) { return entry.second.wantsUpdates; });
    if (!wanted) locManager_.stopUpdatingLocation();
}

void QRV_LocationManager::runForInterestedClients(Block Interest::*which) {
    // The ids are copied first because a callback may erase entries, which would invalidate an
    // iterator of a loop over the map itself.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, interest] : clients_) {
        if (interest.wantsUpdates) ids.push_back(id);
    }
    for (const std::uint64_t id : ids) {
        // Looked up again for each id: with clients 1, 2 and 3, if the callback of 1 ends 2 and
        // stops 3, neither of those runs.
        const auto found = clients_.find(id);
        if (found != clients_.end() && found->second.wantsUpdates) runIfSet(found->second.*which);
    }
}

int QRV_LocationManager::getCurrentState() {
    return sharedInstance().myCurrentState_;
}
void QRV_LocationManager::setStateChangeBlock(StateBlock block) {
    sharedInstance().updateStateBlock = std::move(block);
}
void QRV_LocationManager::setAddressChangeBlock(Block block) {
    sharedInstance().addressUpdateBlock = std::move(block);
}
void QRV_LocationManager::setSuccessGetBlock(const LocationClient& client, Block block) {
    sharedInstance().interestOf(client).successBlock = std::move(block);
}
void QRV_LocationManager::setFailGetBlock(const LocationClient& client, Block block) {
    sharedInstance().interestOf(client).failBlock = std::move(block);
}

QRV_LocationManager::QRV_LocationManager() {
    locManager_.setDesiredAccuracy(platform::LocationManager::kAccuracyBest);
    locManager_.setDistanceFilter(kDistanceFilterMetres);
    requestLocationPermissionFromSystem8(locManager_, platform::AuthorizationKind::Always);
}

std::string QRV_LocationManager::placeNameOf(const platform::Placemark& placemark) {
    std::string name;
    for (const auto* part :
         {&placemark.locality, &placemark.subLocality, &placemark.thoroughfare, &placemark.subThoroughfare}) {
        // An absent part adds nothing: "A", absent, "B", "7" gives "AB7", with no separators.
        name += part->value_or("");
    }
    return name;
}

platform::Coordinate2D QRV_LocationManager::current2DCoordinate() const {
    std::lock_guard lock(coordinateMutex_);
    return current2DCoordinate_;
}

void QRV_LocationManager::transformLocationNameWithCoordinate(const platform::Location& location) {
    sharedCLGeocoder().reverseGeocodeLocation(
        location, [this, alive = std::weak_ptr(alive_)](std::vector<platform::Placemark> placemarks, auto) {
            // With several placemarks the last name stays, and the address callback runs for each;
            // an empty answer keeps the earlier name. The token is checked on every pass, as the
            // callback itself may call forgetForNewRun().
            for (const platform::Placemark& placemark : placemarks) {
                if (alive.expired()) return;
                currentLocName_ = placeNameOf(placemark);
                runIfSet(addressUpdateBlock);
            }
        });
}

void QRV_LocationManager::didUpdateLocations(platform::LocationManager&,
                                             const std::vector<platform::Location>& locations) {
    if (locations.empty()) return;
    const platform::Location& newest = locations.back();
    beenLocated_ = true;
    {
        // Released before any callback runs, since one that calls current2DCoordinate() would lock
        // this non-recursive mutex a second time.
        std::lock_guard lock(coordinateMutex_);
        current2DCoordinate_ = newest.coordinate;
    }
    EtyModal& modal = EtyModal::sharedModal();
    modal.setCurrentCoor(newest.coordinate);
    modal.beenGetLocation = true;
    transformLocationNameWithCoordinate(newest);
    LocateStateCode::move(myCurrentState_, updateStateBlock, LocateStateCode::kLocated);
    runForInterestedClients(&Interest::successBlock);
}

void QRV_LocationManager::didFailWithError(platform::LocationManager&, platform::LocationError) {
    // The last coordinate and place name stay as they were after a failure.
    beenLocated_ = false;
    LocateStateCode::move(myCurrentState_, updateStateBlock, LocateStateCode::kFailed);
    runForInterestedClients(&Interest::failBlock);
}
