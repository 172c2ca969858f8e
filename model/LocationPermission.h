#pragma once
#include "platform/services/Location.h"

namespace platform {
class LocationManager;
}

// From system 8 on the app has to ask for location permission itself before updates start; earlier
// systems ask the user when updates first start, so nothing is asked there.
void requestLocationPermissionFromSystem8(platform::LocationManager& manager,
                                          platform::AuthorizationKind kind);
