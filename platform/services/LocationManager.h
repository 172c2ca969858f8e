#pragma once
#include "platform/services/Location.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class LocationManager;

// What a location manager tells its delegate, always on the main thread. A delegate may stop or
// destroy the manager from inside any of these.
class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    // Fixes that passed the distance filter, oldest first. By default each one goes on to the
    // single-location form, as the phone does for delegates that only know that form.
    virtual void didUpdateLocations(LocationManager& manager, const std::vector<Location>& locations);
    virtual void didUpdateToLocation(LocationManager&, const Location& /*newLocation*/,
                                     const std::optional<Location>& /*oldLocation*/) {}
    virtual void didFailWithError(LocationManager&, LocationError) {}
    virtual void didChangeAuthorizationStatus(LocationManager&, AuthorizationStatus) {}
};

// The phone's location manager: start and stop updates, a desired accuracy and a distance filter,
// permission requests, and fixes and failures for its delegate. Fixes come from the shared
// LocationProvider; only main-thread use.
class LocationManager {
public:
    static constexpr double kAccuracyBest = -1;
    static constexpr double kAccuracyBestForNavigation = -2;
    static constexpr double kDistanceFilterNone = -1;

    explicit LocationManager(LocationManagerDelegate* delegate = nullptr);
    ~LocationManager();
    LocationManager(const LocationManager&) = delete;
    LocationManager& operator=(const LocationManager&) = delete;

    static AuthorizationStatus authorizationStatus();
    void requestWhenInUseAuthorization();
    void requestAlwaysAuthorization();

    // While the app has no answer yet, starting asks the user first (as system 7 does); without
    // permission the delegate hears Denied instead of fixes.
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return updating_; }

    double desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }
    // How far in metres a fix must lie from the last one delivered to be delivered; the first fix
    // after a start always is.
    double distanceFilter() const { return distanceFilter_; }
    void setDistanceFilter(double metres) { distanceFilter_ = metres; }
    // The newest fix delivered, kept after a stop.
    const std::optional<Location>& location() const { return location_; }

    LocationManagerDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(LocationManagerDelegate* delegate) { delegate_ = delegate; }

private:
    friend class LocationProvider;

    // Runs `action` on each live manager in turn (or the one with `serial`), looking each up again
    // first, since a delegate may stop or destroy managers from its callbacks.
    static void forEachLive(const std::function<void(LocationManager&)>& action);
    static void withSerial(std::uint64_t serial, const std::function<void(LocationManager&)>& action);

    void receiveLocations(const std::vector<Location>& locations);
    void receiveFailure(LocationError error);
    void receiveAuthorization(AuthorizationStatus status);
    bool passesDistanceFilter(const Location& fix) const;

    std::uint64_t serial_ = 0;
    LocationManagerDelegate* delegate_;
    bool updating_ = false;
    bool deliveredSinceStart_ = false;
    double desiredAccuracy_ = kAccuracyBest;
    double distanceFilter_ = kDistanceFilterNone;
    std::optional<Location> location_;
};

}  // namespace platform
