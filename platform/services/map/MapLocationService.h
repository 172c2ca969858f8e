#pragma once
#include "platform/services/LocationManager.h"
#include "platform/services/map/UserLocation.h"

#include <memory>

namespace platform {

class MapLocationService;

// What the map's location service reports, on the main thread. The delegate may stop or destroy the
// service from inside either call.
class MapLocationServiceDelegate {
public:
    virtual ~MapLocationServiceDelegate() = default;
    virtual void didUpdateUserLocation(MapLocationService&, const UserLocation&) {}
    virtual void didFailToLocateUser(MapLocationService&, LocationError) {}
};

// The map component's location service: the device's fixes, converted into the map's coordinate system,
// one update per fix while it runs; hand them to a map view (updateLocationData) to draw the user there.
class MapLocationService : private LocationManagerDelegate {
public:
    explicit MapLocationService(MapLocationServiceDelegate* delegate = nullptr);
    ~MapLocationService() override;
    MapLocationService(const MapLocationService&) = delete;
    MapLocationService& operator=(const MapLocationService&) = delete;

    void startUserLocationService();
    void stopUserLocationService();
    bool isUpdating() const { return manager_->isUpdatingLocation(); }
    // The newest fix; at 0, 0 before the first.
    const UserLocation& userLocation() const { return userLocation_; }

    MapLocationServiceDelegate* delegate() const { return delegate_; }  // not owned
    void setDelegate(MapLocationServiceDelegate* delegate) { delegate_ = delegate; }

private:
    void didUpdateLocations(LocationManager& manager, const std::vector<Location>& locations) override;
    void didFailWithError(LocationManager& manager, LocationError error) override;

    std::unique_ptr<LocationManager> manager_;
    UserLocation userLocation_;
    MapLocationServiceDelegate* delegate_;
};

}  // namespace platform
