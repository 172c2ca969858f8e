/*
 * Hands location fixes, failures and permission changes to the location managers through the main
 * run loop. One provider is held in mutex-guarded shared storage; each delivery goes through
 * later(), which checks at run time that its provider still exists and is still the shared one.
 * The queued action then reaches the managers through LocationManager's live lookups.
 */
#include "platform/services/LocationProvider.h"

#include "platform/core/RunLoop.h"
#include "platform/services/FixedLocationProvider.h"
#include "platform/services/LocationManager.h"

#include <mutex>

namespace platform {

namespace {

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<LocationProvider>& sharedStorage() {
    static std::shared_ptr<LocationProvider> provider;
    return provider;
}

}  // namespace

std::shared_ptr<LocationProvider> LocationProvider::shared() {
    // The lock is held while the default provider is built, so fromEnvironment must not call
    // shared() or setShared(): the mutex is not recursive.
    std::lock_guard lock(sharedMutex());
    auto& provider = sharedStorage();
    if (!provider) provider = FixedLocationProvider::fromEnvironment();
    return provider;
}

// After a null provider is set, the next shared() builds one from the environment again.
void LocationProvider::setShared(std::shared_ptr<LocationProvider> provider) {
    std::lock_guard lock(sharedMutex());
    sharedStorage() = std::move(provider);
}

void LocationProvider::requestAuthorization(AuthorizationKind kind) {
    // The exchange runs only while the status is undetermined, and lets just the first caller
    // through until the queued answer clears the flag.
    if (status_ != AuthorizationStatus::NotDetermined || prompting_.exchange(true)) return;
    deliverAuthorization(answerToPrompt(kind));
}

template <typename Action>
void LocationProvider::later(double delay, Action action) {
    // The weak pointer lets a provider die with work still queued; that work is then dropped.
    RunLoop::main().performAfterDelay(delay, [weak = weak_from_this(), action = std::move(action)] {
        auto self = weak.lock();
        if (self && self == shared()) action(*self);
    });
}

void LocationProvider::deliverLocations(std::vector<Location> locations, double delay) {
    later(delay, [locations = std::move(locations)](LocationProvider&) {
        LocationManager::forEachLive([&](LocationManager& manager) { manager.receiveLocations(locations); });
    });
}

void LocationProvider::deliverLocationsTo(const LocationManager& manager, std::vector<Location> locations) {
    // The serial is copied because the manager may be gone when this runs.
    later(0, [serial = manager.serial_, locations = std::move(locations)](LocationProvider&) {
        LocationManager::withSerial(serial,
                                    [&](LocationManager& target) { target.receiveLocations(locations); });
    });
}

void LocationProvider::deliverFailure(LocationError error, double delay) {
    later(delay, [error](LocationProvider&) {
        LocationManager::forEachLive([error](LocationManager& manager) { manager.receiveFailure(error); });
    });
}

void LocationProvider::deliverAuthorization(AuthorizationStatus status, double delay) {
    later(delay, [status](LocationProvider& self) {
        // Cleared before the comparison, so an answer that changes nothing still ends the prompt.
        self.prompting_ = false;
        if (self.status_ == status) return;
        // Stored before the managers are told, so a callback that asks for the status reads the
        // new one.
        self.status_ = status;
        LocationManager::forEachLive(
            [status](LocationManager& manager) { manager.receiveAuthorization(status); });
    });
}

}  // namespace platform
