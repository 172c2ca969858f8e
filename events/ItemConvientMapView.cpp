/*
 * Puts one convenience place on its own map. initViewWithEty refuses a null place, then buildMap
 * creates the map, converts the place's position and adds a PoiAnnotation that carries the place
 * in bringObj. When the map asks for that annotation's view, viewForAnnotation takes the place
 * back out and fills the callout from it. The screen is the map's delegate from buildMap until its
 * destructor.
 */
#include "events/ItemConvientMapView.h"

#include "cameras/CustomMapAnView.h"
#include "cameras/PoiAnnotation.h"
#include "cameras/PoiCoordinate.h"
#include "cameras/PopKuaiPeiView.h"
#include "model/EtyBianmin.h"
#include "platform/services/map/CalloutView.h"
#include "platform/services/map/MapView.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/Inits.h"
#include "ui/ViewFrame.h"
#include "ui/ZelHudView.h"

using namespace platform;

namespace {

const NibRegistration kItemConvientMapViewLayout{ItemConvientMapView::kClassName, [](NibObjects& objects) {
                                                     auto screen = std::make_shared<ItemConvientMapView>();
                                                     screen->setFrame(Rect::make(0, 0, 320, 504));
                                                     objects.addTopLevelObject(screen);
                                                 }};

}  // namespace

std::shared_ptr<ItemConvientMapView> ItemConvientMapView::initViewWithEty(std::shared_ptr<EtyBianmin> place) {
    if (!place) return nullptr;
    auto screen = inits<ItemConvientMapView>();
    if (!screen) return nullptr;
    // The map is built here and not in the layout block, because the place is known only now. The
    // appear and disappear methods use mapV unchecked and so rely on this call.
    screen->buildMap(std::move(place));
    return screen;
}

ItemConvientMapView::~ItemConvientMapView() {
    // The map holds a plain pointer to this screen, while mapV is a shared pointer that others may
    // still hold. mapV is null when buildMap never ran.
    if (mapV) mapV->setDelegate(nullptr);
}

// The place goes where the main map's layers put it: its server position is WGS-84 and is converted
// the same way, so one place is drawn on one spot on both maps. A place without a usable position
// gets no marker.
void ItemConvientMapView::buildMap(std::shared_ptr<EtyBianmin> place) {
    setTitleString("查看地图");
    mapV = std::make_shared<MapView>(bounds());
    // Set before the annotation is added below, so that the request for its view reaches this
    // screen.
    mapV->setDelegate(this);
    setFullAdjust(*mapV);
    mapV->setZoomLevel(kZoomLevel);
    mapV->setUserTrackingMode(UserTrackingMode::None);
    mapV->setShowsUserLocation(true);
    addSubview(mapV);
    const auto wgs84 = poiServerCoordinate(place->latitude, place->longitude);
    // The map is already on the screen at this point, so the user still sees it with the message;
    // placeAn stays null.
    if (!wgs84) {
        ZelHudView::showWithStatus("该地点暂无位置信息");
        return;
    }
    placeAn = std::make_shared<PoiAnnotation>(poiMapCoordinate(*wgs84));
    // Stored as exactly std::shared_ptr<EtyBianmin>, the type the any_cast in viewForAnnotation
    // names; another pointer type would make that cast yield null and leave the callout unfilled.
    // The move comes after the last use of place.
    placeAn->bringObj = std::move(place);
    placeAn->type = PoiAnnotationTypeSinglePlace;
    mapV->addAnnotation(placeAn);
    mapV->setCenterCoordinate(placeAn->coordinate(), true);
}

void ItemConvientMapView::viewWillAppear(bool) {
    mapV->viewWillAppear();
}

void ItemConvientMapView::viewWillDisappear(bool) {
    mapV->viewWillDisappear();
}

std::shared_ptr<AnnotationView> ItemConvientMapView::viewForAnnotation(
    MapView&, const std::shared_ptr<Annotation>& annotation) {
    const auto point = std::dynamic_pointer_cast<PoiAnnotation>(annotation);
    if (!point) return nullptr;
    auto callout = PopKuaiPeiView::initView();
    const auto* place = std::any_cast<std::shared_ptr<EtyBianmin>>(&point->bringObj);
    if (callout && place && *place) callout->confiEty(**place);
    auto marker = std::make_shared<CustomMapAnView>(annotation, "myAnnotation");
    marker->setCanShowCallout(false);
    marker->setCustomImage(imageNamed(poiAnnotationImageName(PoiAnnotationTypeSinglePlace)));
    // Shifts the marker up by half its height, so its bottom edge and not its middle sits on the
    // position: a marker 40 high moves by -20.
    marker->setCenterOffset(Point{0, -marker->bounds().height() / 2});
    if (callout) {
        marker->setCalloutView(std::make_shared<CalloutView>(callout));
        marker->setCanShowCallout(true);
    }
    // Weak references keep the marker's block from holding the screen, which itself holds the map.
    const std::weak_ptr<View> weak = weak_from_this();
    const std::weak_ptr<Annotation> shown = annotation;
    marker->setClickBlock([weak, shown] {
        const auto self = std::static_pointer_cast<ItemConvientMapView>(weak.lock());
        if (const auto target = shown.lock(); self && target) self->mapV->selectAnnotation(target, true);
    });
    return marker;
}
