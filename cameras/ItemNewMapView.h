#pragma once
#include "api/ApiResults.h"
#include "cameras/PoiAnnotation.h"
#include "platform/services/map/AnnotationIndex.h"
#include "platform/services/map/GeocodeSearchDelegate.h"
#include "platform/services/map/MapLocationService.h"
#include "platform/services/map/MapViewDelegate.h"
#include "platform/ui/controls/TextFieldDelegate.h"
#include "ui/CommonView.h"
#include "ui/ZelExpanderHelper.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class MapView;
class TextField;
}  // namespace platform
class MapCCTVPopView;
class MapEventPopView;
class MapVMSPopView;
class PopupBalloon;
class SubViewHitView;
class ZelTogBtn;

// "路况导航": the city map with the traffic layer and the user's position, locate, traffic and zoom
// controls, eleven server layers switched in a balloon, pop views that slide over a darkened map, a
// one-time tip, and an address search that slides in from the right edge.
class ItemNewMapView : public CommonView,
                       private platform::MapViewDelegate,
                       private platform::MapLocationServiceDelegate,
                       private platform::GeocodeSearchDelegate,
                       private platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "ItemNewMapView";
    static constexpr double kPopDuration = 0.3;
    static constexpr double kTipFadeDuration = 0.3;
    static constexpr int kLayerCount = 11;

    // A new, fully built screen; null without its interface file.
    static std::shared_ptr<ItemNewMapView> initView();
    ~ItemNewMapView() override;

    // One server layer: its toggle in the balloon and the annotations of its first good fetch, kept for
    // the life of the screen (none until then; an empty list counts as fetched).
    struct MapLayer {
        int type = 0;
        std::shared_ptr<platform::View> container;
        std::shared_ptr<ZelTogBtn> toggle;
        std::optional<std::vector<std::shared_ptr<PoiAnnotation>>> attachAn;
    };
    MapLayer& layer(int type);  // by PoiAnnotationType, 1 to 11
    std::array<MapLayer, kLayerCount>& layers() { return layers_; }

    // The layers.
    void confiTog();
    void fetchLayer(int type);  // the layer's one request; its annotations go on the map
    void switchBtnLayerAtion();
    void refreshBtnLayer();
    bool beenExpandLayer = false;

    // The controls.
    void locateSelfAction();
    void trafficSwitchAction();
    void trafficShow();
    void trafficHide();
    void refreshBtnTraffic();
    void zoomInAction();
    void zoomOutAction();
    bool beenShowTraffic = false;

    // The pop views.
    void expandPopView(std::shared_ptr<platform::View> popView);
    void unexpandPopView();
    bool isExpandAnimating() const { return popSlide->getIsAnimatingAnimations(); }
    bool isExpanded() const { return popSlide->currentExpandState(); }

    // The address search.
    void addSearchAn(platform::Coordinate2D coordinate, const std::string& address);
    void clearCurrentSearchAn();
    std::shared_ptr<PoiAnnotation> currentAddPoiAn;

    // The screen's hooks: the tip on the first visits, the map's hand-overs as the screen comes and goes.
    void initComponents() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Parts of the screen (interface file and code).
    std::shared_ptr<platform::MapView> mapV;
    std::shared_ptr<platform::View> mapContainerV;
    std::unique_ptr<platform::MapLocationService> locService;
    std::shared_ptr<platform::Button> btnLocateSelft, btnTraffic, btnLayer;
    std::shared_ptr<platform::View> vZoomIn, vZoomOut;
    std::shared_ptr<MapCCTVPopView> cctvPopV;
    std::shared_ptr<MapEventPopView> eventPopV;
    std::shared_ptr<MapVMSPopView> vmsPov;
    std::shared_ptr<platform::View> overlayView;
    std::shared_ptr<platform::View> popDetailView;
    std::shared_ptr<platform::View> currentPopV;
    std::shared_ptr<platform::View> viewExpand;
    std::shared_ptr<PopupBalloon> layerBalloon;
    std::shared_ptr<SubViewHitView> layerViewContainer;
    std::shared_ptr<platform::View> layerRoadSearchView;
    std::shared_ptr<platform::View> imgvRoadSearchContainer;
    std::shared_ptr<platform::ImageView> roadSearchImageV;
    std::shared_ptr<platform::View> layerTFSearchContainerV;
    std::shared_ptr<platform::TextField> layerTFSearch;
    std::unique_ptr<ZelExpanderHelper> expanderRoadSearch;
    std::unique_ptr<ZelExpanderHelper> popSlide;   // the pop views' slide
    std::shared_ptr<platform::ImageView> tipView;  // while the first-visit tip shows

    // The view of each annotation: none for the user's position, the plain picture for a search hit,
    // a marker with its pop view or callout for a layer point.
    std::shared_ptr<platform::AnnotationView> viewForAnnotation(
        platform::MapView& map, const std::shared_ptr<platform::Annotation>& annotation) override;
    void onClickedMapBlank(platform::MapView& map, platform::Coordinate2D coordinate) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    void onGetGeoCodeResult(platform::GeocodeSearch& search, const platform::GeocodeResult& result,
                            platform::SearchErrorCode error) override;

    // Fetches one layer of records of type T with the data operation, each placed where coordinateOf
    // says (a record without a position is left out).
    template <class T>
    void loadLayer(int type, void (*operation)(ListCallbacks<T>),
                   std::optional<platform::Coordinate2D> (*coordinateOf)(const T&));

private:
    void buildScreen();
    void confiPopSlide();
    void buildSearchBar();
    void showTip();
    void showLayer(MapLayer& layer, bool on);
    void keepLayer(MapLayer& layer, std::vector<std::shared_ptr<PoiAnnotation>> annotations,
                   platform::AnnotationIndex::Batch batch);
    void dropLayer(MapLayer& layer);
    std::function<void()> clickBlockFor(const std::shared_ptr<PoiAnnotation>& annotation);
    std::shared_ptr<platform::View> calloutContentFor(const PoiAnnotation& annotation) const;
    void didUpdateUserLocation(platform::MapLocationService& service,
                               const platform::UserLocation& location) override;

    std::array<MapLayer, kLayerCount> layers_;
};
