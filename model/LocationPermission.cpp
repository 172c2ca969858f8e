/*
 * Requests the given kind of location permission, unless the system version's leading number is
 * below 8: "7.1" returns early, while "8.0" goes on to the request.
 */
#include "model/LocationPermission.h"

#include "platform/core/BundleInfo.h"
#include "platform/core/NumberFormat.h"
#include "platform/services/LocationManager.h"

void requestLocationPermissionFromSystem8(platform::LocationManager& manager,
                                          platform::AuthorizationKind kind) {
    if (platform::parseLeadingFloat(platform::BundleInfo::main().systemVersion) < 8) return;
    if (kind == platform::AuthorizationKind::Always) {
        manager.requestAlwaysAuthorization();
    } else {
        manager.requestWhenInUseAuthorization();
    }
}
