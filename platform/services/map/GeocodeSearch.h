#pragma once
#include "platform/services/map/GeocodeResults.h"

#include <memory>

namespace platform {

class GeocodeSearchDelegate;

// One geocoding search of the map component, forward (an address in a city) or reverse (a coordinate),
// answered by the shared GeocodingService. A search keeps itself alive until its answer is delivered, so
// a caller may start it and let go; the delegate is held weakly and hears nothing once it is gone.
class GeocodeSearch : public std::enable_shared_from_this<GeocodeSearch> {
public:
    static std::shared_ptr<GeocodeSearch> create() {
        return std::shared_ptr<GeocodeSearch>(new GeocodeSearch);
    }

    std::shared_ptr<GeocodeSearchDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GeocodeSearchDelegate> delegate) { delegate_ = std::move(delegate); }

    // Whether the search could be sent: not without an address (or while this search waits for an answer).
    bool geoCode(const GeocodeOption& option);
    bool reverseGeoCode(const ReverseGeocodeOption& option);
    bool isSearching() const { return searching_; }

private:
    GeocodeSearch() = default;

    std::weak_ptr<GeocodeSearchDelegate> delegate_;
    bool searching_ = false;
};

}  // namespace platform
