#pragma once
#include "platform/core/Coordinate.h"
#include "platform/services/Location.h"

#include <memory>

namespace platform {

class Annotation;
class AnnotationView;
class Control;
class MapView;
class UserLocation;

// What a map view tells and asks its delegate, always on the main thread.
class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;

    // The view for an annotation the map is about to show; asked once for each annotation while it is on
    // the map. Null leaves the map's own: a red pin, or the blue dot for the user's position.
    virtual std::shared_ptr<AnnotationView> viewForAnnotation(MapView&, const std::shared_ptr<Annotation>&) {
        return nullptr;
    }
    virtual void didSelectAnnotationView(MapView&, AnnotationView&) {}
    virtual void didDeselectAnnotationView(MapView&, AnnotationView&) {}
    // A control among a standard callout's accessory views was tapped.
    virtual void calloutAccessoryControlTapped(MapView&, AnnotationView&, Control&) {}
    // A tap on the map where no annotation or callout is, with the coordinate under it.
    virtual void onClickedMapBlank(MapView&, Coordinate2D) {}
    // The map's own locating, while it shows the user's position.
    virtual void didUpdateUserLocation(MapView&, UserLocation&) {}
    virtual void didFailToLocateUser(MapView&, LocationError) {}
    // The map has come to rest after its region changed.
    virtual void regionDidChange(MapView&, bool /*animated*/) {}
};

}  // namespace platform
