#pragma once
#include "cameras/ItemMoreEyeViewRegionItem.h"
#include "platform/services/LocationManager.h"
#include "platform/services/map/MapViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <vector>

namespace platform {
class MapView;
}
class ItemMoreEyeView;
class POI;

// The map page of the enforcement-camera screen: one marker per camera, placed at the camera's
// coordinates as they are stored, and the user's position, on which the map centres once. A marker's
// callout button leads back to the camera's row on the list page.
class ItemMoreEyeMapView : public platform::View,
                           private platform::MapViewDelegate,
                           private platform::LocationManagerDelegate {
public:
    static constexpr double kRegionSpan = 0.05;      // degrees both ways around the user
    static constexpr double kDistanceFilter = 1000;  // metres
    static constexpr double kStaleFixSeconds = 30;   // an older (cached) fix is not taken
    static constexpr double kMarkerSide = 40;
    static constexpr const char* kUserTitle = "您现在的位置";
    static constexpr const char* kIcon = "poiTrafficEyeNew";
    static constexpr const char* kFastRoadIcon = "poiTrafficEyeNew2";
    static constexpr const char* kCalloutButtonImage = "eyeCalloutDetail";

    explicit ItemMoreEyeMapView(platform::Rect frame);
    ~ItemMoreEyeMapView() override;
    static std::shared_ptr<ItemMoreEyeMapView> initWithFrame(platform::Rect frame);

    void config();
    // One marker per camera, sections in order; an empty list adds nothing and keeps what there is.
    void setPOIWithLists(const std::vector<std::shared_ptr<ItemMoreEyeViewRegionItem>>& regions);
    // Opens the callout of that camera's marker; an index outside the lists does nothing.
    void setSelectPOIWithNumber(int row, int section);
    void locateWithX(float longitude, float latitude);
    // The icon of a camera of that road class: the fast-road one for "4002" and "4003".
    static const char* iconNameForType(const std::optional<std::string>& trafficEyeType);

    bool beenGetLocation() const { return beenGetLocation_; }
    const std::shared_ptr<platform::MapView>& theMapView() const { return theMapView_; }
    platform::LocationManager& locationManager() const { return *locationManager_; }
    const std::vector<std::vector<std::shared_ptr<POI>>>& anLists() const { return anLists_; }
    ItemMoreEyeView* supView = nullptr;  // the screen that owns this page

private:
    std::shared_ptr<platform::AnnotationView> viewForAnnotation(
        platform::MapView&, const std::shared_ptr<platform::Annotation>&) override;
    void calloutAccessoryControlTapped(platform::MapView&, platform::AnnotationView&,
                                       platform::Control&) override;
    void didUpdateUserLocation(platform::MapView&, platform::UserLocation&) override;
    void didUpdateToLocation(platform::LocationManager&, const platform::Location& newLocation,
                             const std::optional<platform::Location>& oldLocation) override;
    void didFailWithError(platform::LocationManager&, platform::LocationError) override;
    void nameUserLocation(const platform::Location& location);

    bool beenGetLocation_ = false;
    std::shared_ptr<platform::MapView> theMapView_;
    std::unique_ptr<platform::LocationManager> locationManager_;
    std::vector<std::vector<std::shared_ptr<POI>>> anLists_;
};
