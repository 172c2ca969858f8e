#include "cameras/ItemMoreEyeMapView.h"

#include "cameras/EyeMKAnnotationView.h"
#include "cameras/ItemMoreEyeView.h"
#include "cameras/POI.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/services/Geocoder.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/services/map/MapView.h"
#include "platform/services/map/UserLocation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/draw/ImageNamed.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace platform;

namespace {

// One reverse geocoder for every enforcement map.
Geocoder& sharedGeocoder() {
    static Geocoder geocoder;
    return geocoder;
}

float coordinateFrom(const std::optional<std::string>& text) {
    return GlobalFunction::getSaveFloat(text ? Json(*text) : Json());
}

// The detail button of the callout, turned to point left as it stands on the callout's left.
std::shared_ptr<Button> makeCalloutButton() {
    auto button = std::make_shared<Button>(Rect::make(0, 0, 26, 26));
    button->setImage(imageNamed(ItemMoreEyeMapView::kCalloutButtonImage));
    button->setTransform(AffineTransform::makeRotation(std::numbers::pi));
    return button;
}

}  // namespace

ItemMoreEyeMapView::ItemMoreEyeMapView(Rect frame) : View(frame) {}

ItemMoreEyeMapView::~ItemMoreEyeMapView() {
    if (theMapView_) theMapView_->setDelegate(nullptr);
}

std::shared_ptr<ItemMoreEyeMapView> ItemMoreEyeMapView::initWithFrame(Rect frame) {
    auto view = std::make_shared<ItemMoreEyeMapView>(frame);
    view->config();
    return view;
}

void ItemMoreEyeMapView::config() {
    beenGetLocation_ = false;
    theMapView_ = std::make_shared<MapView>(bounds());
    theMapView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    theMapView_->setDelegate(this);
    theMapView_->setShowsUserLocation(true);
    theMapView_->userLocation()->setTitle(kUserTitle);
    locationManager_ = std::make_unique<LocationManager>(static_cast<LocationManagerDelegate*>(this));
    locationManager_->setDesiredAccuracy(LocationManager::kAccuracyBest);
    locationManager_->setDistanceFilter(kDistanceFilter);
    locationManager_->startUpdatingLocation();
    addSubview(theMapView_);
}

void ItemMoreEyeMapView::setPOIWithLists(
    const std::vector<std::shared_ptr<ItemMoreEyeViewRegionItem>>& regions) {
    std::vector<std::vector<std::shared_ptr<POI>>> lists;
    for (size_t section = 0; section < regions.size(); ++section) {
        std::vector<std::shared_ptr<POI>> points;
        for (const auto& camera : regions[section]->eyesArray) {
            // The cameras' coordinates are drawn as they are stored, with no change of datum.
            auto point = POI::initWithCoords({coordinateFrom(camera->y), coordinateFrom(camera->x)});
            point->attachObj = camera;
            point->tag = static_cast<int>(section);
            point->titleText = camera->trafficEyeName.value_or("");
            point->subtitleText = camera->region.value_or("");
            points.push_back(std::move(point));
        }
        lists.push_back(std::move(points));
    }
    if (lists.empty()) return;
    for (const auto& points : lists) theMapView_->addAnnotations(points);
    anLists_ = std::move(lists);
}

void ItemMoreEyeMapView::setSelectPOIWithNumber(int row, int section) {
    if (section < 0 || static_cast<size_t>(section) >= anLists_.size()) return;
    const auto& points = anLists_[static_cast<size_t>(section)];
    if (row < 0 || static_cast<size_t>(row) >= points.size()) return;
    const auto& point = points[static_cast<size_t>(row)];
    theMapView_->deselectAnnotation(point, false);
    theMapView_->selectAnnotation(point, true);
}

void ItemMoreEyeMapView::locateWithX(float longitude, float latitude) {
    theMapView_->setRegion({{latitude, longitude}, {kRegionSpan, kRegionSpan}}, true);
}

const char* ItemMoreEyeMapView::iconNameForType(const std::optional<std::string>& trafficEyeType) {
    const bool fastRoad = GlobalFunction::checkSaveIsEqualToString(trafficEyeType, std::string("4002")) ||
                          GlobalFunction::checkSaveIsEqualToString(trafficEyeType, std::string("4003"));
    return fastRoad ? kFastRoadIcon : kIcon;
}

std::shared_ptr<AnnotationView> ItemMoreEyeMapView::viewForAnnotation(
    MapView&, const std::shared_ptr<Annotation>& annotation) {
    auto point = std::dynamic_pointer_cast<POI>(annotation);
    if (!point || !point->attachObj) return nullptr;  // the user's position keeps the map's own look
    const auto& camera = *point->attachObj;
    auto view =
        EyeMKAnnotationView::initwithImg(point, imageNamed(iconNameForType(camera.trafficEyeType)),
                                         camera.getLimitSpeed(), Rect::make(0, 0, kMarkerSide, kMarkerSide));
    view->setLeftCalloutAccessoryView(makeCalloutButton());
    return view;
}

void ItemMoreEyeMapView::calloutAccessoryControlTapped(MapView&, AnnotationView& view, Control&) {
    auto point = std::dynamic_pointer_cast<POI>(view.annotation());
    if (!point || point->tag < 0 || static_cast<size_t>(point->tag) >= anLists_.size()) return;
    const auto& points = anLists_[static_cast<size_t>(point->tag)];
    const auto found = std::ranges::find(points, point);
    if (found == points.end() || !supView) return;
    supView->setSelectEyeWithNumber(static_cast<int>(found - points.begin()), point->tag);
}

// The map centres on the user once. The dot stands in the map's datum, so it never becomes the
// model's position, which every near-by request sends as the device reported it.
void ItemMoreEyeMapView::didUpdateUserLocation(MapView&, UserLocation& user) {
    const Coordinate2D coordinate = user.coordinate();
    if (!beenGetLocation_) {
        beenGetLocation_ = true;
        locateWithX(static_cast<float>(coordinate.longitude), static_cast<float>(coordinate.latitude));
    }
    if (user.location()) nameUserLocation(*user.location());
}

// The callout of the user's position names the place; an answer for a screen that is gone is dropped.
void ItemMoreEyeMapView::nameUserLocation(const Location& location) {
    sharedGeocoder().reverseGeocodeLocation(location, [weak = std::weak_ptr(theMapView_->userLocation())](
                                                          std::vector<Placemark> placemarks, auto) {
        auto user = weak.lock();
        if (!user) return;
        for (const auto& placemark : placemarks) {
            if (placemark.name) user->setSubtitle(*placemark.name);
        }
    });
}

// One fresh fix per screen: a cached one more than half a minute off is passed over. The device reports
// WGS-84 while the map's own position is in the map's datum, so the fix is converted before it is
// compared with or put in place of the map's; taken raw it would put the user's dot half a kilometre off.
void ItemMoreEyeMapView::didUpdateToLocation(LocationManager& manager, const Location& newLocation,
                                             const std::optional<Location>&) {
    const double age = RunLoop::main().currentDate().timeIntervalSince(newLocation.timestamp);
    if (std::abs(age) > kStaleFixSeconds) return;
    EtyModal& model = EtyModal::sharedModal();
    model.setCurrentCoor(newLocation.coordinate);
    model.beenGetLocation = true;
    Location onMap = newLocation;
    onMap.coordinate = wgs84ToGcj02(newLocation.coordinate);
    if (!(onMap.coordinate == theMapView_->userLocation()->coordinate())) {
        UserLocation update;
        update.setLocation(onMap);
        theMapView_->updateLocationData(update);
    }
    manager.stopUpdatingLocation();
}

void ItemMoreEyeMapView::didFailWithError(LocationManager& manager, LocationError error) {
    if (error == LocationError::Denied) manager.stopUpdatingLocation();
}
