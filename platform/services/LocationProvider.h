#pragma once
#include "platform/services/Location.h"

#include <atomic>
#include <memory>
#include <vector>

namespace platform {

class LocationManager;

// Where fixes come from: the device's receiver on a phone; here a fixed point for the app and a
// script for tests. One provider serves every location manager of the app at a time, and it holds
// the app's permission state. Everything it delivers arrives later on the main run loop.
class LocationProvider : public std::enable_shared_from_this<LocationProvider> {
public:
    virtual ~LocationProvider() = default;

    // The first call makes a FixedLocationProvider from the environment. Safe from any thread.
    static std::shared_ptr<LocationProvider> shared();
    static void setShared(std::shared_ptr<LocationProvider> provider);

    AuthorizationStatus authorizationStatus() const { return status_; }
    // Shows the permission prompt while the app has no answer yet; the answer arrives on the main loop.
    void requestAuthorization(AuthorizationKind kind);
    // A manager has started updating; a provider may answer it with a first fix.
    virtual void updatesStarted(const LocationManager&) {}

protected:
    explicit LocationProvider(AuthorizationStatus status) : status_(status) {}

    // What the user answers to the prompt.
    virtual AuthorizationStatus answerToPrompt(AuthorizationKind kind) = 0;

    // Each runs `delay` seconds from now on the main loop's clock, only while this provider is still
    // the shared one, and reaches the managers that are updating at that moment.
    void deliverLocations(std::vector<Location> locations, double delay = 0);
    void deliverLocationsTo(const LocationManager& manager, std::vector<Location> locations);
    void deliverFailure(LocationError error, double delay = 0);
    // Every manager hears of the change; updating ones also hear Denied when permission went away.
    void deliverAuthorization(AuthorizationStatus status, double delay = 0);

private:
    template <typename Action>
    void later(double delay, Action action);

    std::atomic<AuthorizationStatus> status_;
    std::atomic<bool> prompting_ = false;  // one prompt at a time, as on the phone
};

}  // namespace platform
