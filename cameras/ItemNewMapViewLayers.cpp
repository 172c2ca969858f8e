// The eleven server layers of the map screen: the switch in the balloon, the one fetch of each layer
// with the conversion of its points, and the views of the points with what a tap on them opens.
#include "api/GlobalDatas.h"
#include "cameras/CustomMapAnView.h"
#include "cameras/ItemNewMapView.h"
#include "cameras/MapCCTVPopView.h"
#include "cameras/MapEventPopView.h"
#include "cameras/MapVMSPopView.h"
#include "cameras/PoiCoordinate.h"
#include "cameras/PopKuaiPeiView.h"
#include "model/EtyBanShiJJTC.h"
#include "model/EtyBanShiKuaiPei.h"
#include "model/EtyBanShiZhongDui.h"
#include "model/EtyCCTV.h"
#include "model/EtyEvent.h"
#include "model/EtyUserReport.h"
#include "model/EtyVMS.h"
#include "platform/core/Dispatch.h"
#include "platform/services/map/CalloutView.h"
#include "platform/services/map/MapView.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/ZelHudView.h"
#include "ui/ZelTogBtn.h"

#include <cmath>

using namespace platform;

namespace {

// The switch's layers in the order they are built, with their toggle pictures and their one fetch.
struct LayerRow {
    // The PoiAnnotationType value by which rowOf finds this row. It must differ from row to row,
    // because the search stops at the first match.
    int type;
    const char* selectedImage;
    const char* unselectedImage;
    // A plain function pointer, so the lambdas in the table capture nothing and get the screen as
    // an argument. Each one fixes the record type that loadLayer is instantiated with.
    void (*fetch)(ItemNewMapView&);
};

// The camera's y goes in as the latitude and its x as the longitude, the argument order that
// signPoint and placePoint show.
std::optional<Coordinate2D> cameraPoint(const EtyCCTV& camera) {
    return poiServerCoordinate(camera.y, camera.x);
}

std::optional<Coordinate2D> signPoint(const EtyVMS& sign) {
    return poiServerCoordinate(sign.latitude, sign.longitude);
}

// Events come with their position read already, a missing value as 0: the point (0, 0) stands for none.
std::optional<Coordinate2D> eventPoint(const EtyEvent& event) {
    // Both values must be 0 for the event to be left out: one with x = 113.2 and y = 0 still goes
    // on to the conversion.
    if (event.x == 0 && event.y == 0) return std::nullopt;
    return poiServerCoordinate(Json(double(event.y)), Json(double(event.x)));
}

// Serves the record types that name their position latitude and longitude. Its T is settled by the
// T of the loadLayer call it is passed to.
template <class T>
std::optional<Coordinate2D> placePoint(const T& place) {
    return poiServerCoordinate(place.latitude, place.longitude);
}

// confiTog pairs row i with layers_[i], so the order of the rows decides which container gets
// which layer. More rows than kLayerCount do not compile, while fewer would leave rows with null
// pictures and a null fetch.
const LayerRow kLayerRows[ItemNewMapView::kLayerCount] = {
    {PoiAnnotationTypeCCTV, "btn_cctvNew_p1", "btn_cctvNew_p0",
     [](ItemNewMapView& map) {
         map.loadLayer<EtyCCTV>(PoiAnnotationTypeCCTV, &GlobalDatas::fetchAllCamera, cameraPoint);
     }},
    {PoiAnnotationTypeVMS, "btn_vmsNew_p1", "btn_vmsNew_p0",
     [](ItemNewMapView& map) {
         map.loadLayer<EtyVMS>(PoiAnnotationTypeVMS, &GlobalDatas::getAllVMS, signPoint);
     }},
    {PoiAnnotationTypeAccident, "btn_eventNew_p1", "btn_eventNew_p0",
     [](ItemNewMapView& map) {
         map.loadLayer<EtyEvent>(PoiAnnotationTypeAccident, &GlobalDatas::getSuddenEvent, eventPoint);
     }},
    {PoiAnnotationTypeConstruction, "btn_conNew_p1", "btn_conNew_p0",
     [](ItemNewMapView& map) {
         map.loadLayer<EtyEvent>(PoiAnnotationTypeConstruction, &GlobalDatas::getPlanEvent, eventPoint);
     }},
    {PoiAnnotationTypeKuaiPei, "btn_KuaiPeiNew_p1", "btn_KuaiPeiNew_p0",
     [](ItemNewMapView& map) {
         map.loadLayer<EtyBanShiKuaiPei>(PoiAnnotationTypeKuaiPei, &GlobalDatas::getKuaiPei, placePoint);
     }},
    {PoiAnnotationTypeZhongDaDui, "btn_map_team_p1", "btn_map_team_p0",
     [](ItemNewMapView& map) {
         map.loadLayer<EtyBanShiZhongDui>(PoiAnnotationTypeZhongDaDui, &GlobalDatas::getAllZhongDui,
                                          placePoint);
     }},
    {PoiAnnotationTypeCFTingChe, "btn_CFTCNew_p1", "btn_CFTCNew_p0",
     [](ItemNewMapView& map) {
         // This layer, TJYY, JKKC and CGS fetch the same record type and differ in their type
         // value and data operation.
         map.loadLayer<EtyBanShiJJTC>(PoiAnnotationTypeCFTingChe, &GlobalDatas::getJJTC, placePoint);
     }},
    {PoiAnnotationTypeReport, "btn_ReportNew_p1", "btn_ReportNew_p0",
     [](ItemNewMapView& map) {
         map.loadLayer<EtyUserReport>(PoiAnnotationTypeReport, &GlobalDatas::getAllReport, placePoint);
     }},
    {PoiAnnotationTypeTJYY, "btn_TJYY_p1", "btn_TJYY_p0",
     [](ItemNewMapView& map) {
         map.loadLayer<EtyBanShiJJTC>(PoiAnnotationTypeTJYY, &GlobalDatas::getTJYY, placePoint);
     }},
    {PoiAnnotationTypeJKKC, "btn_JKKC_p1", "btn_JKKC_p0",
     [](ItemNewMapView& map) {
         map.loadLayer<EtyBanShiJJTC>(PoiAnnotationTypeJKKC, &GlobalDatas::getJKKC, placePoint);
     }},
    {PoiAnnotationTypeCGS, "btn_CGS_p1", "btn_CGS_p0",
     [](ItemNewMapView& map) {
         map.loadLayer<EtyBanShiJJTC>(PoiAnnotationTypeCGS, &GlobalDatas::getCGS, placePoint);
     }},
};

// A layer's points, one for each record with a usable position; any thread.
template <class T>
std::vector<std::shared_ptr<PoiAnnotation>> layerPoints(
    const RecordList<T>& records, int type, std::optional<Coordinate2D> (*coordinateOf)(const T&)) {
    std::vector<std::shared_ptr<PoiAnnotation>> points;
    points.reserve(records.size());
    for (const auto& record : records) {
        // A null record counts like one without a position: five records, of which one is null and
        // one has no position, give three points.
        const auto wgs84 = record ? coordinateOf(*record) : std::nullopt;
        if (!wgs84) continue;
        auto point = std::make_shared<PoiAnnotation>(poiMapCoordinate(*wgs84));
        if (type == PoiAnnotationTypeCCTV) point->setTitle("123");
        // Stored type-erased; entityOf gets the record back only by asking for exactly the pointer
        // type put in here.
        point->bringObj = record;
        point->type = type;
        points.push_back(std::move(point));
    }
    return points;
}

// An unknown type ends at the first row, so a valid reference comes back in any case and
// fetchLayer would then load the camera layer.
const LayerRow& rowOf(int type) {
    for (const LayerRow& row : kLayerRows) {
        if (row.type == type) return row;
    }
    return kLayerRows[0];
}

template <class T>
std::shared_ptr<T> entityOf(const PoiAnnotation& annotation) {
    // The pointer form of any_cast gives null instead of throwing when bringObj is empty or holds
    // another type, so callers get a null entity they can test.
    const auto* entity = std::any_cast<std::shared_ptr<T>>(&annotation.bringObj);
    return entity ? *entity : nullptr;
}

// The layers share one identifier, so a marker that last showed a camera can come back for a car
// park. That is why viewForAnnotation sets picture, offset, callout and tap on reused markers too.
constexpr const char* kMarkerIdentifier = "myAnnotation";

// The range test relies on the numeric order of the type values: a type added between ZhongDaDui
// and CGS gets a callout without a change here.
bool hasPlaceCallout(int type) {
    return type == PoiAnnotationTypeKuaiPei ||
           (type >= PoiAnnotationTypeZhongDaDui && type <= PoiAnnotationTypeCGS);
}

}  // namespace

// Matches on the type that confiTog writes. Until that has run, the entries have type 0 and a
// lookup of 1 to 11 ends at the first entry.
ItemNewMapView::MapLayer& ItemNewMapView::layer(int type) {
    for (MapLayer& candidate : layers_) {
        if (candidate.type == type) return candidate;
    }
    return layers_[0];
}

// The containers must exist before this runs, since each toggle takes its size from its
// container's bounds.
void ItemNewMapView::confiTog() {
    for (size_t i = 0; i < layers_.size(); ++i) {
        MapLayer& entry = layers_[i];
        const LayerRow& row = kLayerRows[i];
        entry.type = row.type;
        entry.container->setBackgroundColor(Color{1, 1, 1, 1});
        entry.container->setClipsToBounds(true);
        entry.container->layer().setCornerRadius(4);
        entry.toggle = std::make_shared<ZelTogBtn>(entry.container->bounds(), imageNamed(row.selectedImage),
                                                   imageNamed(row.unselectedImage), false);
        // The bare this relies on the toggle not outliving the screen, which holds it in layers_.
        // The layer is looked up by type at each switch.
        entry.toggle->togSelect = [this, type = row.type](bool on) { showLayer(layer(type), on); };
        entry.container->addSubview(entry.toggle);
    }
}

// Switching off takes the points off the map but keeps them in attachAn, so switching on again
// needs no request. After a failed fetch attachAn has no value and the next switch on asks again;
// a fetched empty list does have one, so it is not asked for twice.
void ItemNewMapView::showLayer(MapLayer& entry, bool on) {
    if (!on) {
        if (entry.attachAn) mapV->removeAnnotations(*entry.attachAn);
    } else if (entry.attachAn) {
        mapV->addAnnotations(*entry.attachAn);
    } else {
        fetchLayer(entry.type);
    }
}

// The table row supplies the record type that the template loadLayer needs and that the number
// alone cannot give.
void ItemNewMapView::fetchLayer(int type) {
    rowOf(type).fetch(*this);
}

template <class T>
void ItemNewMapView::loadLayer(int type, void (*operation)(ListCallbacks<T>),
                               std::optional<Coordinate2D> (*coordinateOf)(const T&)) {
    MapLayer& entry = layer(type);
    entry.toggle->setProccessing();
    // The old points go before the request starts, so a fetch that fails leaves the layer
    // unfetched, not half valid with points from an earlier answer.
    dropLayer(entry);
    // The answer can come after the screen has closed. The callbacks therefore hold it weakly and
    // ask again each time, where a strong pointer would keep it alive until the request ends.
    const std::weak_ptr<View> weak = weak_from_this();
    const auto screen = [weak] { return std::static_pointer_cast<ItemNewMapView>(weak.lock()); };
    // Refusal and missing answer both set the toggle back to unselected, in step with the empty
    // attachAn. The message is shown whether or not the screen still exists.
    const auto fail = [screen, type](const char* text) {
        if (const auto self = screen()) self->layer(type).toggle->setProccessingDoneWithSelected(false);
        ZelHudView::showWithStatus(text);
    };
    operation({
        .completed =
            [screen, type, coordinateOf](SharedRecordList<T> records) {
                const auto self = screen();
                if (!self) return;
                // A layer may hold many thousands of points: they are made and sorted into the map's
                // index off the main thread, which only takes them in.
                struct Prepared {
                    std::vector<std::shared_ptr<PoiAnnotation>> points;
                    AnnotationIndex::Batch batch;
                };
                // Carries the result between the two steps: the background one fills it and the
                // main one moves it out.
                auto prepared = std::make_shared<Prepared>();
                // The map's cell is read in the capture, before the background step begins, so
                // that step works on records and plain values and touches no view.
                dispatchBackgroundThenMain(
                    [prepared, records, type, coordinateOf, cell = self->mapV->annotationCell()] {
                        // A null list gives no points but still a batch, so the layer ends as
                        // fetched and empty, not as failed.
                        if (records) prepared->points = layerPoints(*records, type, coordinateOf);
                        // The points must exist first. The batch gets its own copies of the shared
                        // pointers, so moving the vector out later does not empty it.
                        prepared->batch = AnnotationIndex::prepare(
                            {prepared->points.begin(), prepared->points.end()}, cell);
                    },
                    [screen, type, prepared] {
                        // Asked a second time because the screen can close during the background
                        // step; the prepared points are then dropped.
                        const auto self = screen();
                        if (!self) return;
                        MapLayer& done = self->layer(type);
                        self->keepLayer(done, std::move(prepared->points), std::move(prepared->batch));
                        done.toggle->setProccessingDoneWithSelected(true);
                    });
            },
        .failure = [fail](Json) { fail("获取失败"); },
        .offline = [fail] { fail("网络连接失败"); },
    });
}

void ItemNewMapView::keepLayer(MapLayer& entry, std::vector<std::shared_ptr<PoiAnnotation>> annotations,
                               AnnotationIndex::Batch batch) {
    // Two fetches of a layer can overlap. Without this, the second answer would replace attachAn
    // while the first answer's points stayed on the map with nothing left to remove them by.
    dropLayer(entry);
    entry.attachAn = std::move(annotations);
    mapV->addAnnotations(std::move(batch));
}

void ItemNewMapView::dropLayer(MapLayer& entry) {
    if (!entry.attachAn) return;
    // Removal comes before the reset, which destroys the list it reads.
    mapV->removeAnnotations(*entry.attachAn);
    entry.attachAn.reset();
}

// A layer point's marker is one the map took off the screen where there is one, shown with this point's
// picture, tap and callout; the callout's content is made when the marker is first selected.
std::shared_ptr<AnnotationView> ItemNewMapView::viewForAnnotation(
    MapView& map, const std::shared_ptr<Annotation>& annotation) {
    const auto point = std::dynamic_pointer_cast<PoiAnnotation>(annotation);
    if (!point) return nullptr;
    if (point->type == PoiAnnotationTypeSinglePlace) {
        auto plain = std::make_shared<AnnotationView>(annotation);
        plain->setImage(imageNamed(poiAnnotationImageName(PoiAnnotationTypeSinglePlace)));
        return plain;
    }
    // The cast gives null both when there is no marker to reuse and when the view is of another
    // class; a new marker is made in either case.
    auto marker =
        std::dynamic_pointer_cast<CustomMapAnView>(map.dequeueReusableAnnotationView(kMarkerIdentifier));
    if (marker) {
        marker->setAnnotation(annotation);
    } else {
        marker = std::make_shared<CustomMapAnView>(annotation, kMarkerIdentifier);
    }
    marker->setCustomImage(imageNamed(poiAnnotationImageName(point->type)));
    // Moves the marker up by half its height so that its bottom edge, not its middle, sits on the
    // point: a height of 40 gives -20. The height is read after the picture is set, so any size
    // change it brings counts.
    marker->setCenterOffset(Point{0, -marker->bounds().height() / 2});
    const bool placeCallout = hasPlaceCallout(point->type);
    marker->setCanShowCallout(placeCallout);
    if (placeCallout) {
        // The maker stays with the marker, so it holds screen and point weakly and gives null if
        // either is gone when the callout is wanted.
        marker->setCalloutViewMaker([weak = weak_from_this(), shown = std::weak_ptr<PoiAnnotation>(point)] {
            const auto self = std::static_pointer_cast<ItemNewMapView>(weak.lock());
            const auto place = shown.lock();
            return self && place ? std::make_shared<CalloutView>(self->calloutContentFor(*place)) : nullptr;
        });
    } else {
        // A reused marker may still carry the callout of an earlier place point.
        marker->setCalloutView(nullptr);
    }
    marker->setClickBlock(clickBlockFor(point));
    return marker;
}

std::shared_ptr<View> ItemNewMapView::calloutContentFor(const PoiAnnotation& annotation) const {
    auto content = PopKuaiPeiView::initView();
    // Without its interface file the callout gets an empty view instead of null.
    if (!content) return std::make_shared<View>();
    // Each case must name the record type that the type's table row fetches; with another,
    // entityOf gives null and the content stays unfilled.
    switch (annotation.type) {
        case PoiAnnotationTypeKuaiPei:
            if (const auto place = entityOf<EtyBanShiKuaiPei>(annotation)) content->confiEty(*place);
            break;
        case PoiAnnotationTypeZhongDaDui:
            if (const auto office = entityOf<EtyBanShiZhongDui>(annotation))
                content->confiZhongDuiEty(*office);
            break;
        case PoiAnnotationTypeReport:
            if (const auto report = entityOf<EtyUserReport>(annotation)) content->confiUserReportEty(*report);
            break;
        default:  // car parks, TJYY, JKKC and CGS points share one record and one look
            if (const auto place = entityOf<EtyBanShiJJTC>(annotation)) content->confiJJTCEty(*place);
            break;
    }
    return content;
}

std::function<void()> ItemNewMapView::clickBlockFor(const std::shared_ptr<PoiAnnotation>& annotation) {
    const std::weak_ptr<View> weak = weak_from_this();
    const std::weak_ptr<PoiAnnotation> point = annotation;
    return [weak, point] {
        const auto self = std::static_pointer_cast<ItemNewMapView>(weak.lock());
        const auto tapped = point.lock();
        if (!self || !tapped) return;
        switch (tapped->type) {
            case PoiAnnotationTypeCCTV:
                // The pop view is filled before it slides in, so it does not appear with the
                // previous camera. A null entity is accepted and leaves it without a picture.
                self->cctvPopV->setAttachCCTV(entityOf<EtyCCTV>(*tapped));
                self->expandPopView(self->cctvPopV);
                break;
            case PoiAnnotationTypeAccident:
            case PoiAnnotationTypeConstruction:
                self->eventPopV->setAttachEvent(entityOf<EtyEvent>(*tapped));
                self->eventPopV->setTypeString(tapped->type == PoiAnnotationTypeAccident ? "突发事件"
                                                                                         : "计划事件");
                self->expandPopView(self->eventPopV);
                break;
            case PoiAnnotationTypeVMS:
                self->vmsPov->setAttachCCTV(entityOf<EtyVMS>(*tapped));
                self->expandPopView(self->vmsPov);
                break;
            default:
                // The remaining types have no pop view; selecting the annotation brings up the
                // callout that viewForAnnotation allowed.
                self->mapV->selectAnnotation(tapped, true);
                break;
        }
    };
}
