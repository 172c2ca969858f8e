/*
 * Runs a map screen with traffic, zoom, locating, a layer balloon, an address search and detail
 * views that slide in. The nib builder creates the fixed controls, then buildScreen adds the map,
 * the location service and the tap handlers; the other methods rely on both steps. Map and
 * location callbacks are connected only between viewWillAppear and viewWillDisappear. The sliding
 * search bar and the detail views each run on a ZelExpanderHelper, whose closures hold the steps
 * of opening and closing. A search goes from the text field to the geocoder and returns as a
 * single marker.
 */
#include "cameras/ItemNewMapView.h"

#include "cameras/MapCCTVPopView.h"
#include "cameras/MapEventPopView.h"
#include "cameras/MapVMSPopView.h"
#include "cameras/PopupBalloon.h"
#include "model/EtyModal.h"
#include "model/GlobalFunction.h"
#include "model/ServedCity.h"
#include "platform/services/map/GeocodeSearch.h"
#include "platform/services/map/MapView.h"
#include "platform/ui/controller/Nib.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/draw/ImageNamed.h"
#include "ui/ButtonCategory.h"
#include "ui/CommonController.h"
#include "ui/GlobalNaviAction.h"
#include "ui/Inits.h"
#include "ui/ScreenRegistry.h"
#include "ui/StringCategory.h"
#include "ui/SubViewHitView.h"
#include "ui/ViewCategory.h"
#include "ui/ViewFrame.h"
#include "ui/ViewPlacement.h"
#include "ui/ZelHudView.h"

#include <cmath>

using namespace platform;

namespace {

constexpr double kControlSide = 40;
constexpr double kSearchHandle = 44;
constexpr double kSearchBarHeight = 40;
constexpr double kBottomMargin = 18;
constexpr double kRightControlsX = 270;
// The balloon's tip sits over the layer button: the button spans x 20 to 60, so its middle is 40.
// Its top is at 446 on the tall layout and 358 on the short one, and each y here lies 3 points
// above that. Move the button and these must move too.
constexpr float kBalloonX = 40;
constexpr float kBalloonYTall = 443;
constexpr float kBalloonYShort = 355;
constexpr const char* kNotLocatedYet = "正在定位，请稍后再试";

// The alerts of the failed searches, by code.
const char* searchFailureText(SearchErrorCode code) {
    switch (code) {
        case SearchErrorCode::AmbiguousKeyword:
            return "检索词有岐义";
        case SearchErrorCode::AmbiguousRouteAddress:
            return "检索地址有岐义";
        case SearchErrorCode::NotSupportBus:
            return "该城市不支持公交搜索";
        case SearchErrorCode::NotSupportBusTwoCities:
            return "不支持跨城市公交";
        case SearchErrorCode::ResultNotFound:
            return "没有找到检索结果";
        case SearchErrorCode::StartEndTooNear:
            return "起终点太近";
        // Null tells the caller that the code has no text of its own, and no alert is shown.
        default:
            return nullptr;
    }
}

// The mask names the margins that may stretch, which keeps the button at its corner when the
// screen is resized.
std::shared_ptr<Button> controlButton(Rect frame, const char* image, unsigned autoresizing) {
    auto button = std::make_shared<Button>(frame);
    setBackImgByImgName(*button, image);
    button->setAutoresizingMask(autoresizing);
    return button;
}

// A zoom control: a view that shows its picture and is tapped like a button.
std::shared_ptr<View> zoomControl(Rect frame, const char* image) {
    auto control = std::make_shared<View>(frame);
    auto picture = std::make_shared<ImageView>(imageNamed(image));
    picture->setFrame(control->bounds());
    control->addSubview(picture);
    control->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleTopMargin);
    return control;
}

// The layer panel: eleven containers, four to a row, in the order the layers are listed.
std::shared_ptr<View> layerPanel(std::array<ItemNewMapView::MapLayer, ItemNewMapView::kLayerCount>& layers) {
    constexpr double kCellWidth = 66, kCellHeight = 56, kGap = 4, kInset = 4;
    constexpr int kColumns = 4;
    // Rounds up, so a partly filled last row still counts: (11 + 3) / 4 = 3 rows.
    const int rows = (ItemNewMapView::kLayerCount + kColumns - 1) / kColumns;
    // Four columns give a width of 8 + 264 + 12 = 284, and three rows a height of 8 + 168 + 8 =
    // 184.
    auto panel =
        std::make_shared<View>(Rect::make(0, 0, 2 * kInset + kColumns * kCellWidth + (kColumns - 1) * kGap,
                                          2 * kInset + rows * kCellHeight + (rows - 1) * kGap));
    // Layer 5, for example, falls in column 1 of row 1, at x = 4 + 70 = 74 and y = 4 + 60 = 64.
    // The containers are written back into the screen's own layer array, so an index means the
    // same layer in both.
    for (size_t i = 0; i < layers.size(); ++i) {
        const double x = kInset + double(i % kColumns) * (kCellWidth + kGap);
        const double y = kInset + double(i / kColumns) * (kCellHeight + kGap);
        layers[i].container = std::make_shared<View>(Rect::make(x, y, kCellWidth, kCellHeight));
        panel->addSubview(layers[i].container);
    }
    return panel;
}

void buildItemNewMapView(NibObjects& objects) {
    // The height is that of the area the screen fills, and the bottom controls are measured from
    // it: 504 - 18 - 40 puts their row at 446, and 416 gives 358.
    const double height = GlobalFunction::checkIsIPhone5State() ? 504 : 416;
    auto screen = std::make_shared<ItemNewMapView>();
    screen->setFrame(Rect::make(0, 0, 320, height));
    screen->setBackgroundColor(Color{0.94, 0.96, 0.98, 1});
    screen->mapContainerV = std::make_shared<View>(screen->bounds());
    setFullAdjust(*screen->mapContainerV);
    const unsigned bottomLeft = AutoresizingFlexibleRightMargin | AutoresizingFlexibleTopMargin;
    const double bottomRow = height - kBottomMargin - kControlSide;
    screen->btnLayer =
        controlButton(Rect::make(20, bottomRow, kControlSide, kControlSide), "btn_mapmenu_f1", bottomLeft);
    screen->btnLocateSelft =
        controlButton(Rect::make(70, bottomRow, kControlSide, kControlSide), "btn_map_locate", bottomLeft);
    screen->btnTraffic =
        controlButton(Rect::make(kRightControlsX, 60, kControlSide, kControlSide), "btn_maptraffic_f1",
                      AutoresizingFlexibleLeftMargin | AutoresizingFlexibleBottomMargin);
    // Stacked above the zoom-out control with a gap of 8: on the tall layout its top is 446 - 40 -
    // 8 = 398.
    screen->vZoomIn =
        zoomControl(Rect::make(kRightControlsX, bottomRow - kControlSide - 8, kControlSide, kControlSide),
                    "btn_map_zoomin");
    screen->vZoomOut =
        zoomControl(Rect::make(kRightControlsX, bottomRow, kControlSide, kControlSide), "btn_map_zoomout");
    screen->layerViewContainer = std::make_shared<SubViewHitView>(Rect::make(0, 10, 320, kSearchBarHeight));
    screen->layerViewContainer->setAutoresizingMask(AutoresizingFlexibleWidth);
    screen->layerRoadSearchView = std::make_shared<View>(Rect::make(0, 0, 320, kSearchBarHeight));
    screen->layerRoadSearchView->setBackgroundColor(Color{1, 1, 1, 0.96});
    screen->imgvRoadSearchContainer =
        std::make_shared<View>(Rect::make(0, 0, kSearchHandle, kSearchBarHeight));
    screen->roadSearchImageV = std::make_shared<ImageView>(imageNamed("btn_map_search_arrow"));
    screen->roadSearchImageV->setFrame(Rect::make(8, 6, 28, 28));
    screen->imgvRoadSearchContainer->addSubview(screen->roadSearchImageV);
    // Starts at 52 to clear the 44-point handle, and ends at 310 to leave a margin of 10.
    screen->layerTFSearchContainerV = std::make_shared<View>(Rect::make(52, 5, 258, 30));
    screen->layerTFSearchContainerV->setBackgroundColor(Color{0.94, 0.96, 0.98, 1});
    screen->layerTFSearchContainerV->layer().setCornerRadius(4);
    screen->layerTFSearch = std::make_shared<TextField>(Rect::make(8, 0, 244, 30));
    screen->layerTFSearch->setPlaceholder("输入地址查找位置");
    screen->layerTFSearch->setFont(Font::systemFont(15));
    screen->layerTFSearchContainerV->addSubview(screen->layerTFSearch);
    screen->layerRoadSearchView->addSubview(screen->imgvRoadSearchContainer);
    screen->layerRoadSearchView->addSubview(screen->layerTFSearchContainerV);
    // Created but not added to the screen: this view joins it while a detail is open, and the
    // layer panel below is handed to a balloon.
    screen->popDetailView = std::make_shared<View>(Rect::make(0, 0, 300, 276));
    screen->viewExpand = layerPanel(screen->layers());
    // The order is the stacking order: the map's container goes in first, so the controls lie over
    // it and stay tappable.
    for (const std::shared_ptr<View>& part : std::initializer_list<std::shared_ptr<View>>{
             screen->mapContainerV, screen->layerViewContainer, screen->btnTraffic, screen->vZoomIn,
             screen->vZoomOut, screen->btnLayer, screen->btnLocateSelft})
        screen->addSubview(part);
    objects.addTopLevelObject(screen);
}

const NibRegistration kItemNewMapViewLayout{ItemNewMapView::kClassName, buildItemNewMapView};

// Lets other screens open this one by its class name through the registry.
const ScreenRegistration kItemNewMapViewScreen{
    ItemNewMapView::kClassName, [] { GlobalNaviAction::PushComView(ItemNewMapView::initView()); }};

}  // namespace

std::shared_ptr<ItemNewMapView> ItemNewMapView::initView() {
    auto screen = inits<ItemNewMapView>();
    // A failed nib load ends here, before buildScreen touches outlets that would not exist.
    if (!screen) return nullptr;
    screen->buildScreen();
    return screen;
}

ItemNewMapView::~ItemNewMapView() {
    // Both views take the screen as a plain pointer and are held by shared pointers, so they could
    // outlive it. Clearing the delegates keeps them from calling a destroyed screen.
    if (mapV) mapV->setDelegate(nullptr);
    if (layerTFSearch) layerTFSearch->setDelegate(nullptr);
}

void ItemNewMapView::buildScreen() {
    // The casts leave a null pointer if a nib yields another type; expandPopView ignores a null
    // view.
    cctvPopV = std::dynamic_pointer_cast<MapCCTVPopView>(GlobalFunction::getNibFromNibName("MapCCTVPopView"));
    eventPopV =
        std::dynamic_pointer_cast<MapEventPopView>(GlobalFunction::getNibFromNibName("MapEventPopView"));
    vmsPov = std::dynamic_pointer_cast<MapVMSPopView>(GlobalFunction::getNibFromNibName("MapVMSPopView"));
    overlayView = std::make_shared<View>(bounds());
    overlayView->setBackgroundColor(Color{0, 0, 0, 1});
    setFullAdjust(*overlayView);
    // The cover starts transparent, deaf to touches and outside the view tree; opening a detail
    // changes all three.
    overlayView->setAlpha(0);
    setBackdropTapAction(*overlayView, [this] { unexpandPopView(); });
    overlayView->setUserInteractionEnabled(false);
    confiPopSlide();
    clearColor(*viewExpand);
    clearColor(*vZoomIn);
    clearColor(*vZoomOut);
    setTitleString("路况导航");
    // Needs mapContainerV from the nib. The map goes inside that container instead of straight
    // onto the screen, so it stays below the controls.
    mapV = std::make_shared<MapView>(mapContainerV->bounds());
    setFullAdjust(*mapV);
    mapContainerV->addSubview(mapV);
    mapV->setZoomLevel(12);
    // The layers' markers are all of one size: where they crowd, one a marker's room shows.
    if (const auto marker = imageNamed(poiAnnotationImageName(PoiAnnotationTypeCCTV)))
        mapV->setAnnotationCell(pointSize(*marker));
    // The map does not follow the user: the position is drawn, but the centre moves only when some
    // action asks for it.
    mapV->setUserTrackingMode(UserTrackingMode::None);
    mapV->setShowsUserLocation(true);
    locService = std::make_unique<MapLocationService>();
    // The service starts at once, though its updates reach the screen only after viewWillAppear
    // has set the delegate.
    locService->startUserLocationService();
    setClickAction(*btnLocateSelft, [this] { locateSelfAction(); });
    setClickAction(*btnTraffic, [this] { trafficSwitchAction(); });
    setClickAction(*btnLayer, [this] { switchBtnLayerAtion(); });
    setTapActionDirect(*vZoomIn, [this] { zoomInAction(); });
    setTapActionDirect(*vZoomOut, [this] { zoomOutAction(); });
    buildSearchBar();
    confiTog();
    // The screen opens with traffic on. Going through trafficShow sets the map, the flag and the
    // button picture together, and needs the map made above.
    trafficShow();
}

void ItemNewMapView::buildSearchBar() {
    imgvRoadSearchContainer->setBackgroundColor(GlobalFunction::getColorFromR(112, 182, 106));
    layerTFSearchContainerV->setClipsToBounds(true);
    // When closed, the bar is pushed right until just its handle shows: 320 - 44 = 276.
    const float closedLeft = float(width(*layerViewContainer) - kSearchHandle);
    layerViewContainer->addSubview(layerRoadSearchView);
    setLeft(*layerRoadSearchView, closedLeft);
    layerRoadSearchView->setClipsToBounds(true);
    layerRoadSearchView->layer().setBorderWidth(1);
    layerRoadSearchView->layer().setBorderColor(Color{0.75, 0.75, 0.75, 1});
    layerRoadSearchView->layer().setCornerRadius(4);
    // The closed bar reaches past the container's right edge, and the clipping hides that part.
    layerViewContainer->setClipsToBounds(true);
    layerViewContainer->setAlpha(1);
    clearColor(*layerViewContainer);
    layerTFSearch->setBorderStyle(TextBorderStyle::None);
    layerTFSearch->setDelegate(this);
    // Opening focuses the field and slides the bar to the left edge with its arrow reversed.
    // Closing hides the keyboard, slides the bar back and also removes the marker of the last
    // search.
    expanderRoadSearch = std::make_unique<ZelExpanderHelper>();
    expanderRoadSearch->expandInitAction = [this] { layerTFSearch->becomeFirstResponder(); };
    expanderRoadSearch->expandAction = [this] {
        setLeft(*layerRoadSearchView, 0);
        roadSearchImageV->setTransform(AffineTransform::makeRotation(M_PI));
    };
    expanderRoadSearch->unexpandInitAction = [] { GlobalFunction::hideKeyBoard(); };
    expanderRoadSearch->unexpandAction = [this] {
        // The width is read again instead of reusing closedLeft, because the container stretches
        // with the screen.
        setLeft(*layerRoadSearchView, float(width(*layerViewContainer) - kSearchHandle));
        roadSearchImageV->setTransform(AffineTransform::identity());
        clearCurrentSearchAn();
    };
    setTapActionDirect(*imgvRoadSearchContainer, [this] { expanderRoadSearch->switchAction(); });
}

void ItemNewMapView::initComponents() {
    // The stored string decides: the tip returns on later visits until a tap on it has replaced
    // that string.
    if (EtyModal::sharedModal().currentMarkMapTipString() == EtyModal::kMarkMapTipNotShow) showTip();
}

// The tip covers the whole controller view, the navigation bar too, until it is tapped once.
void ItemNewMapView::showTip() {
    CommonController* controller = parentNaviCommoncontroller();
    // Without a controller there is nothing to cover; the stored string is untouched, so the tip
    // can still appear another time.
    if (!controller) return;
    const auto& host = controller->view();
    tipView = std::make_shared<ImageView>(
        imageNamed(GlobalFunction::checkIsIPhone5State() ? "tipMap5" : "tipMap4"));
    tipView->setFrame(host->bounds());
    setFullAdjust(*tipView);
    tipView->setAlpha(0);
    host->addSubview(tipView);
    GlobalFunction::proccessAnimation([tip = tipView] { tip->setAlpha(1); }, float(kTipFadeDuration));
    setBackdropTapAction(*tipView, [this] {
        // Recorded on the tap and not on showing, so a tip that was never dismissed counts as
        // unseen.
        EtyModal::sharedModal().setCurrentMarkMapTipString(EtyModal::kMarkMapTipBeenShow);
        // Empties the member at once, while the local pointer, copied into both closures, keeps
        // the view alive until its fade has ended and it is removed.
        const auto tip = std::move(tipView);
        GlobalFunction::proccessAnimation([tip] { tip->setAlpha(0); }, float(kTipFadeDuration),
                                          [tip] { tip->removeFromSuperview(); });
    });
}

// Paired with viewWillDisappear: the map is told of each change and both delegates are set here
// and cleared there. buildScreen must have run, as neither pointer is checked.
void ItemNewMapView::viewWillAppear(bool) {
    mapV->viewWillAppear();
    mapV->setDelegate(this);
    locService->setDelegate(this);
}

void ItemNewMapView::viewDidAppear(bool) {
    // Happens at every appearance, so coming back from another screen returns the map to the
    // city's centre, wherever it had been moved.
    mapV->setCenterCoordinate(ServedCity::kMapCentre, true);
}

void ItemNewMapView::viewWillDisappear(bool) {
    mapV->viewWillDisappear();
    mapV->setDelegate(nullptr);
    locService->setDelegate(nullptr);
}

void ItemNewMapView::didUpdateUserLocation(MapLocationService&, const UserLocation& location) {
    // Passes the fix on for drawing and leaves the centre to locateSelfAction.
    mapV->updateLocationData(location);
}

// Before the first fix the service stands at 0, 0, far out at sea: the map stays where it is.
void ItemNewMapView::locateSelfAction() {
    if (!locService->userLocation().location()) {
        ZelHudView::showWithStatus(kNotLocatedYet);
        return;
    }
    mapV->setCenterCoordinate(locService->userLocation().coordinate(), true);
}

void ItemNewMapView::trafficSwitchAction() {
    beenShowTraffic ? trafficHide() : trafficShow();
}

// The map setting, the flag and the picture change together here and in trafficHide. Setting one
// elsewhere would make the next switch go the wrong way or the button show the wrong state.
void ItemNewMapView::trafficShow() {
    mapV->setTrafficEnabled(true);
    beenShowTraffic = true;
    refreshBtnTraffic();
}

void ItemNewMapView::trafficHide() {
    mapV->setTrafficEnabled(false);
    beenShowTraffic = false;
    refreshBtnTraffic();
}

void ItemNewMapView::refreshBtnTraffic() {
    setBackImgByImgName(*btnTraffic, beenShowTraffic ? "btn_maptraffic_f2" : "btn_maptraffic_f1");
}

void ItemNewMapView::zoomInAction() {
    mapV->zoomIn();
}

void ItemNewMapView::zoomOutAction() {
    mapV->zoomOut();
}

void ItemNewMapView::switchBtnLayerAtion() {
    if (beenExpandLayer) {
        // The member is emptied and the flag cleared before the dismissal, so the onDismissed
        // handler finds another pointer and returns. The local copy keeps the balloon alive during
        // the call.
        const auto balloon = std::move(layerBalloon);
        beenExpandLayer = false;
        balloon->dismiss(true);
    } else {
        // Each opening makes a new balloon around the same panel, so the layer containers keep
        // their contents.
        layerBalloon = std::make_shared<PopupBalloon>(viewExpand);
        // Handles a balloon that goes away without the button, which must then return to its
        // closed picture. The comparison ignores a late report from an earlier balloon, which
        // would otherwise drop the one now open.
        layerBalloon->onDismissed = [this](PopupBalloon& balloon) {
            if (&balloon != layerBalloon.get()) return;
            layerBalloon.reset();
            beenExpandLayer = false;
            refreshBtnLayer();
        };
        const float y = GlobalFunction::checkIsIPhone5State() ? kBalloonYTall : kBalloonYShort;
        layerBalloon->presentPointingAt(Point{kBalloonX, y}, *this, true);
        beenExpandLayer = true;
    }
    refreshBtnLayer();
}

void ItemNewMapView::refreshBtnLayer() {
    setBackImgByImgName(*btnLayer, beenExpandLayer ? "btn_mapmenu_f2" : "btn_mapmenu_f1");
}

// A pop view slides down from above the screen into its middle over a darkening cover, and back up.
void ItemNewMapView::confiPopSlide() {
    popSlide = std::make_unique<ZelExpanderHelper>();
    popSlide->animateDuration = float(kPopDuration);
    popSlide->expandInitAction = [this] {
        // The cover is outside the view tree while closed, so its frame is brought up to the
        // screen's present size.
        overlayView->setFrame(bounds());
        overlayView->setUserInteractionEnabled(true);
        // The cover goes in before the panel, so it darkens the map and controls but not the
        // detail.
        addSubview(overlayView);
        addSubviewAtCenter(*this, popDetailView);
        addSubviewAtCenter(*popDetailView, currentPopV);
        // Must follow the centring above, which would otherwise undo it. The panel starts wholly
        // above the top edge, at -276 for its laid-out height.
        setTop(*popDetailView, -height(*popDetailView));
    };
    popSlide->expandAction = [this] {
        overlayView->setAlpha(0.7);
        // The middle of the screen: (504 - 276) / 2 = 114 on the tall layout, (416 - 276) / 2 = 70
        // on the short one.
        setTop(*popDetailView, (height(*this) - height(*popDetailView)) / 2);
    };
    popSlide->unexpandAction = [this] {
        overlayView->setAlpha(0);
        setTop(*popDetailView, -height(*popDetailView));
    };
    // The teardown waits for the slide to end, so the detail stays visible on its way up. Removing
    // the content and the reference leaves the shared panel empty for the next detail.
    popSlide->unexpandCompletedAction = [this] {
        if (currentPopV) currentPopV->removeFromSuperview();
        currentPopV.reset();
        overlayView->setUserInteractionEnabled(false);
        overlayView->removeFromSuperview();
        popDetailView->removeFromSuperview();
    };
}

void ItemNewMapView::expandPopView(std::shared_ptr<View> popView) {
    // A request during a slide or while a detail is open is dropped, not queued; replacing
    // currentPopV then would leave the old view in the panel.
    if (isExpandAnimating() || isExpanded() || !popView) return;
    // Stored before expand, whose first step places currentPopV in the panel.
    currentPopV = std::move(popView);
    popSlide->expand();
}

void ItemNewMapView::unexpandPopView() {
    popSlide->unexpand();
}

void ItemNewMapView::onClickedMapBlank(MapView& map, Coordinate2D) {
    for (const auto& annotation : map.selectedAnnotations()) map.deselectAnnotation(annotation, false);
}

bool ItemNewMapView::textFieldShouldReturn(TextField&) {
    auto search = GeocodeSearch::create();
    // This pointer shares ownership with the screen but points at its delegate part, so no second
    // owner with its own count is created.
    search->setDelegate(std::shared_ptr<GeocodeSearchDelegate>(shared_from_this(), this));
    // False here means that the request was not accepted; the outcome of an accepted one comes to
    // onGetGeoCodeResult. The keyboard is hidden in both cases.
    if (!search->geoCode({trimValue(layerTFSearch->text()), ServedCity::kCityName}))
        ZelHudView::showWithStatus("查询失败");
    GlobalFunction::hideKeyBoard();
    return true;
}

void ItemNewMapView::onGetGeoCodeResult(GeocodeSearch&, const GeocodeResult& result, SearchErrorCode error) {
    layerTFSearch->resignFirstResponder();
    // Only a hit moves the map and replaces the marker. After a failure the view and any earlier
    // marker stay as they were.
    if (error == SearchErrorCode::NoError) {
        mapV->setCenterCoordinate(result.location, false);
        mapV->setZoomLevel(16);
        addSearchAn(result.location, result.address);
        return;
    }
    if (const char* text = searchFailureText(error)) GlobalFunction::alertDirect(text);
}

// A hit is drawn where the geocoder puts it: its coordinates are the map's own already.
void ItemNewMapView::addSearchAn(Coordinate2D coordinate, const std::string& address) {
    // Removing the old marker first keeps at most one search marker on the map, and must happen
    // while currentAddPoiAn still points to it.
    clearCurrentSearchAn();
    currentAddPoiAn = std::make_shared<PoiAnnotation>(coordinate, address, "");
    currentAddPoiAn->bringObj = address;
    mapV->addAnnotation(currentAddPoiAn);
}

void ItemNewMapView::clearCurrentSearchAn() {
    // Closing the bar without having searched also comes here, with no marker to remove.
    if (!currentAddPoiAn) return;
    mapV->removeAnnotation(currentAddPoiAn);
    currentAddPoiAn.reset();
}
