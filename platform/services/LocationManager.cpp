/*
 * Connects each location manager to the shared provider and to its delegate. Starting asks for
 * permission if needed and tells the provider; fixes, failures and permission changes come back
 * through the `receive` methods, which filter them before calling the delegate. Live managers are
 * registered by serial, and deferred work holds the serial instead of a pointer, because a
 * delegate may destroy a manager at any callback.
 */
#include "platform/services/LocationManager.h"

#include "platform/core/RunLoop.h"
#include "platform/services/LocationProvider.h"

#include <map>
#include <mutex>

namespace platform {

namespace {

// Every manager alive, by serial. Managers live on the main thread, but an app-wide one may be made
// by a first call from another thread, so the registry itself is locked.
struct LiveManagers {
    std::mutex mutex;
    std::map<std::uint64_t, LocationManager*> bySerial;
    std::uint64_t lastSerial = 0;
};

LiveManagers& liveManagers() {
    static LiveManagers managers;
    return managers;
}

}  // namespace

void LocationManagerDelegate::didUpdateLocations(LocationManager& manager,
                                                 const std::vector<Location>& locations) {
    // Each fix is paired with the one before it in the same batch: fixes A, B, C give (A, none),
    // (B, A), (C, B). The last fix of an earlier batch is not carried over.
    std::optional<Location> previous;
    for (const Location& location : locations) {
        didUpdateToLocation(manager, location, previous);
        previous = location;
    }
}

LocationManager::LocationManager(LocationManagerDelegate* delegate) : delegate_(delegate) {
    LiveManagers& live = liveManagers();
    std::lock_guard lock(live.mutex);
    // Serials count up from 1 and are not reused, so a stale one finds nothing, even if a new
    // manager sits at the old address.
    serial_ = ++live.lastSerial;
    live.bySerial[serial_] = this;
}

LocationManager::~LocationManager() {
    LiveManagers& live = liveManagers();
    std::lock_guard lock(live.mutex);
    live.bySerial.erase(serial_);
}

AuthorizationStatus LocationManager::authorizationStatus() {
    return LocationProvider::shared()->authorizationStatus();
}

void LocationManager::requestWhenInUseAuthorization() {
    LocationProvider::shared()->requestAuthorization(AuthorizationKind::WhenInUse);
}

void LocationManager::requestAlwaysAuthorization() {
    LocationProvider::shared()->requestAuthorization(AuthorizationKind::Always);
}

void LocationManager::startUpdatingLocation() {
    // A repeated start changes nothing: the distance filter is not restarted and the provider is
    // not told again.
    if (updating_) return;
    updating_ = true;
    deliveredSinceStart_ = false;
    auto provider = LocationProvider::shared();
    const AuthorizationStatus status = provider->authorizationStatus();
    // `status` keeps the value read before the prompt, so an undetermined start goes on to the
    // provider; `receiveLocations` checks the permission again when fixes arrive.
    if (status == AuthorizationStatus::NotDetermined)
        provider->requestAuthorization(AuthorizationKind::Always);
    if (status == AuthorizationStatus::Denied || status == AuthorizationStatus::Restricted) {
        // The refusal is reported from a later run loop turn, not inside the start call. By then
        // the manager may be gone, which the serial lookup covers, or stopped, in which case
        // `receiveFailure` stays silent.
        RunLoop::main().performAfterDelay(0, [serial = serial_] {
            withSerial(serial,
                       [](LocationManager& manager) { manager.receiveFailure(LocationError::Denied); });
        });
        return;
    }
    provider->updatesStarted(*this);
}

void LocationManager::stopUpdatingLocation() {
    updating_ = false;
}

void LocationManager::forEachLive(const std::function<void(LocationManager&)>& action) {
    // Serials are copied so that the lock is not held while actions run: a manager made or
    // destroyed by an action takes the same mutex. Managers destroyed on the way are skipped, and
    // those made on the way are not visited.
    std::vector<std::uint64_t> serials;
    {
        LiveManagers& live = liveManagers();
        std::lock_guard lock(live.mutex);
        for (const auto& [serial, manager] : live.bySerial) serials.push_back(serial);
    }
    for (const std::uint64_t serial : serials) withSerial(serial, action);
}

void LocationManager::withSerial(std::uint64_t serial, const std::function<void(LocationManager&)>& action) {
    LocationManager* manager = nullptr;
    {
        LiveManagers& live = liveManagers();
        std::lock_guard lock(live.mutex);
        const auto found = live.bySerial.find(serial);
        if (found != live.bySerial.end()) manager = found->second;
    }
    // Main thread: nothing else destroys managers while the action runs.
    if (manager) action(*manager);
}

void LocationManager::receiveLocations(const std::vector<Location>& locations) {
    if (!updating_ || !isAuthorized(authorizationStatus())) return;
    std::vector<Location> delivered;
    for (const Location& fix : locations) {
        // Distance is measured from the last accepted fix, not the last received. With a filter of
        // 100 m and fixes at 0, 60 and 120 m along a line, the second is dropped and the third
        // passes.
        if (!passesDistanceFilter(fix)) continue;
        delivered.push_back(fix);
        location_ = fix;
        deliveredSinceStart_ = true;
    }
    // The delegate may destroy this manager, so nothing touches members after the call.
    if (!delivered.empty() && delegate_) delegate_->didUpdateLocations(*this, delivered);
}

bool LocationManager::passesDistanceFilter(const Location& fix) const {
    // The first fix after a start passes whatever its distance, although `location_` may still
    // hold one from an earlier run.
    if (!deliveredSinceStart_ || !location_ || distanceFilter_ <= 0) return true;
    return distanceInMetres(location_->coordinate, fix.coordinate) >= distanceFilter_;
}

void LocationManager::receiveFailure(LocationError error) {
    if (updating_ && delegate_) delegate_->didFailWithError(*this, error);
}

void LocationManager::receiveAuthorization(AuthorizationStatus status) {
    // The serial and the lost-permission flag are taken before the delegate call, which may
    // destroy this manager. The lookup afterwards reports the failure only if the manager still
    // lives, and `receiveFailure` only if it is still updating.
    const std::uint64_t serial = serial_;
    const bool lostPermission =
        updating_ && (status == AuthorizationStatus::Denied || status == AuthorizationStatus::Restricted);
    if (delegate_) delegate_->didChangeAuthorizationStatus(*this, status);
    if (lostPermission) {
        withSerial(serial, [](LocationManager& manager) { manager.receiveFailure(LocationError::Denied); });
    }
}

}  // namespace platform
