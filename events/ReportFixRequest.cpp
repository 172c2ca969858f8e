/*
 * Races one location fix against a timer and a failure report: whichever comes first stops both
 * the service and the timer, then runs its own block and drops the other.
 */
#include "events/ReportFixRequest.h"

#include <utility>

using namespace platform;

ReportFixRequest::ReportFixRequest(FixBlock onFix, FailBlock onFail)
    : onFix_(std::move(onFix)), onFail_(std::move(onFail)) {}

ReportFixRequest::~ReportFixRequest() {
    finish();
}

void ReportFixRequest::start() {
    service_.startUserLocationService();
    // The weak pointer expires with the request, so a timer block that still runs after
    // destruction leaves the dead object alone.
    giveUpTimer_ = RunLoop::main().performAfterDelay(kGiveUpSeconds, [this, alive = std::weak_ptr(alive_)] {
        if (!alive.expired()) giveUp();
    });
}

void ReportFixRequest::finish() {
    service_.stopUserLocationService();
    if (giveUpTimer_) RunLoop::main().cancel(giveUpTimer_);
    giveUpTimer_ = 0;
}

// The block is taken out first: it may destroy this request.
void ReportFixRequest::didUpdateUserLocation(MapLocationService&, const UserLocation& location) {
    finish();
    const FixBlock block = std::exchange(onFix_, {});
    onFail_ = {};
    if (block) block(location);
}

void ReportFixRequest::didFailToLocateUser(MapLocationService&, LocationError) {
    giveUp();
}

void ReportFixRequest::giveUp() {
    finish();
    const FailBlock block = std::exchange(onFail_, {});
    onFix_ = {};
    if (block) block();
}
