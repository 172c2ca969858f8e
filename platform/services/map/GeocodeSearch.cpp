/*
 * Sends one request at a time to the shared geocoding service and hands the answer to the
 * delegate. Both directions share one busy flag, set before the request goes out and cleared by
 * its answer. A start that returns false sends nothing, so no answer follows it.
 */
#include "platform/services/map/GeocodeSearch.h"

#include "platform/services/map/GeocodeSearchDelegate.h"
#include "platform/services/map/GeocodingService.h"

#include <cctype>

namespace platform {

namespace {

bool isBlank(const std::string& text) {
    for (const char c : text) {
        // The cast matters for UTF-8 text: isspace is undefined for the negative values such bytes
        // have where char is signed.
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

bool GeocodeSearch::geoCode(const GeocodeOption& option) {
    if (searching_ || isBlank(option.address)) return false;
    searching_ = true;
    GeocodingService::shared()->geocode(
        option, [self = shared_from_this()](GeocodeResult result, SearchErrorCode code) {
            // Cleared before the delegate is told, so that it can start the next search from its
            // callback.
            self->searching_ = false;
            if (const auto delegate = self->delegate_.lock())
                delegate->onGetGeoCodeResult(*self, result, code);
        });
    return true;
}

bool GeocodeSearch::reverseGeoCode(const ReverseGeocodeOption& option) {
    if (searching_) return false;
    searching_ = true;
    GeocodingService::shared()->reverseGeocode(
        option.reverseGeoPoint,
        [self = shared_from_this()](ReverseGeocodeResult result, SearchErrorCode code) {
            self->searching_ = false;
            if (const auto delegate = self->delegate_.lock())
                delegate->onGetReverseGeoCodeResult(*self, result, code);
        });
    return true;
}

}  // namespace platform
