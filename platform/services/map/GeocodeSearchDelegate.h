#pragma once
#include "platform/services/map/GeocodeResults.h"

namespace platform {

class GeocodeSearch;

// What a geocoding search reports, on the main thread. A code other than NoError leaves the result empty.
class GeocodeSearchDelegate {
public:
    virtual ~GeocodeSearchDelegate() = default;
    virtual void onGetGeoCodeResult(GeocodeSearch&, const GeocodeResult&, SearchErrorCode) {}
    virtual void onGetReverseGeoCodeResult(GeocodeSearch&, const ReverseGeocodeResult&, SearchErrorCode) {}
};

}  // namespace platform
