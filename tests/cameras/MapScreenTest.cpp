/*
 * Drives the map screen as a user would: a test opens it through the shared fixture, taps, types
 * or presses Escape on the host, lets the main loop and the animations settle, and then reads the
 * map, the views and the model. The geocoder, location provider, traffic tile source and model are
 * process-wide, so a test sets them before the step that reads them. Label checks compare the
 * boxes the tile artwork computes with the boxes of controls on the screen. Tests that run at both
 * screen heights guard against layouts that fit just one of them, and the last test measures how
 * much an idle screen still runs.
 */
#include "cameras/MapCCTVPopView.h"
#include "cameras/MapEventPopView.h"
#include "model/EtyCCTV.h"
#include "model/EtyEvent.h"
#include "model/EtyModal.h"
#include "model/ServedCity.h"
#include "platform/core/Dispatch.h"
#include "platform/services/SampleCityPlaces.h"
#include "platform/services/ScriptedLocationProvider.h"
#include "platform/services/map/AnnotationView.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/services/map/GeocodingService.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/draw/ImageNamed.h"
#include "platform/ui/draw/Renderer.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/view/Screen.h"
#include "tests/cameras/MapScreenFixture.h"
#include "tests/support/ReferencePicture.h"
#include "tools/artwork/MapTipHints.h"
#include "tools/sample-server/MapLabels.h"
#include "ui/ImageUrlView.h"
#include "ui/ViewFrame.h"
#include "ui/ZelExpanderHelper.h"
#include "ui/ZelHudView.h"

#include <algorithm>
#include <cmath>

using platform::Coordinate2D;
using platform::GeocodeResult;
using platform::GeocodingService;
using platform::SearchErrorCode;

namespace {

// A geocoder that answers every search with one code, as a real geocoding service may.
class AnsweringGeocoder : public GeocodingService {
public:
    explicit AnsweringGeocoder(SearchErrorCode code) : code_(code) {}
    // The answer is posted to the main loop instead of being given inside the call, so the screen
    // meets it after its own search code has returned. The code is copied into the closure, so a
    // pending answer still works if the shared geocoder has been replaced by then.
    void geocode(const platform::GeocodeOption&, GeocodeCompletion completion) override {
        platform::dispatchMain([completion, code = code_] { completion({}, code); });
    }
    // Answers with no place and the same code, posted in the same way, whatever the coordinate.
    void reverseGeocode(Coordinate2D, ReverseGeocodeCompletion completion) override {
        platform::dispatchMain([completion, code = code_] { completion({}, code); });
    }

private:
    SearchErrorCode code_;
};

class ItemNewMapViewTest : public maptest::MapScreenTest {
protected:
    // Removes a test's own geocoder before the base class tears down; left in place, its fixed
    // error code would answer the searches of the next test.
    void TearDown() override {
        GeocodingService::setShared(nullptr);
        maptest::MapScreenTest::TearDown();
    }
    // Opens the search bar, types the address and presses Return.
    void search(ItemNewMapView& map, const std::string& address) {
        // A tap on the container toggles the bar, so it is sent just when the bar is closed. On a
        // second search in the same test an unconditional tap would close the bar and remove the
        // previous hit.
        if (!map.expanderRoadSearch->currentExpandState()) tap(*map.imgvRoadSearchContainer);
        rest();
        tap(*map.layerTFSearch);
        // The text of an earlier search is still in the field, and typing would add to it, so the
        // field is emptied first.
        map.layerTFSearch->clear();
        host->type(address + "\n");
        settleAnswers();
    }
    // The order matters: the loop runs first so that the posted answer reaches the screen, and the
    // rest then lets the movements or alerts started by that answer finish.
    void settleAnswers() {
        platform::RunLoop::main().runUntilIdle();  // the geocoder's answer comes on the main loop
        rest();
    }
    // Compares the two axes separately, within 1e-9 of a degree. That is about a tenth of a
    // millimetre of latitude, so it means the same point apart from rounding.
    static bool near(Coordinate2D a, Coordinate2D b) {
        return std::abs(a.latitude - b.latitude) < 1e-9 && std::abs(a.longitude - b.longitude) < 1e-9;
    }
};

// The button's picture is checked together with the map's own flag, since either could change
// without the other: the f2 picture goes with traffic on and f1 with traffic off.
TEST_F(ItemNewMapViewTest, OpensOnTheCityWithTheTrafficLayerWhichItsButtonSwitches) {
    auto map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->titleString(), "路况导航");
    EXPECT_TRUE(map->mapV->isTrafficEnabled());
    EXPECT_TRUE(map->mapV->showsUserLocation());
    EXPECT_TRUE(near(map->mapV->centerCoordinate(), ServedCity::kMapCentre));
    EXPECT_EQ(map->btnTraffic->backgroundImage(platform::ControlStateNormal),
              platform::imageNamed("btn_maptraffic_f2"));
    tap(*map->btnTraffic);
    EXPECT_FALSE(map->mapV->isTrafficEnabled());
    EXPECT_EQ(map->btnTraffic->backgroundImage(platform::ControlStateNormal),
              platform::imageNamed("btn_maptraffic_f1"));
    tap(*map->btnTraffic);
    EXPECT_TRUE(map->mapV->isTrafficEnabled());
    // The starting level is read from the map, not assumed, so the zoom steps stay testable if the
    // opening zoom changes. One tap must move the map exactly one level, and the opposite tap must
    // bring it back.
    const double zoom = map->mapV->zoomLevel();
    tap(*map->vZoomIn);
    rest();
    EXPECT_DOUBLE_EQ(map->mapV->zoomLevel(), zoom + 1);
    tap(*map->vZoomOut);
    rest();
    EXPECT_DOUBLE_EQ(map->mapV->zoomLevel(), zoom);
}

TEST_F(ItemNewMapViewTest, TheFirstViewShowsEveryDistrictNameClearOfTheControls) {
    for (const double screenHeight : {568.0, 480.0}) {
        useScreenHeight(screenHeight);
        auto map = openMap();
        ASSERT_NE(map, nullptr);
        // Labels are placed per whole zoom level, so the map's fractional zoom is cut down to an
        // integer before it is used to look them up.
        const int zoom = int(map->mapV->zoomLevel());
        const std::vector<std::shared_ptr<platform::View>> controls = {
            map->btnLocateSelft, map->btnTraffic, map->btnLayer,
            map->vZoomIn,        map->vZoomOut,   map->layerViewContainer};
        // Counts the districts that were really checked. Without the count at the end, a zoom
        // level with no district label would skip the loop body and pass.
        int districts = 0;
        for (const auto& label : sampleserver::placedMapLabels(zoom)) {
            if (label.kind != sampleserver::MapLabelKind::District) continue;
            ++districts;
            // The placed label carries its size but the geographic point comes from the city map,
            // so the two are matched by text. This relies on a placed district having an entry
            // with the same text in districtLabels.
            const auto& named = *std::find_if(
                sampleserver::cityMap().districtLabels.begin(), sampleserver::cityMap().districtLabels.end(),
                [&](const sampleserver::CityLabel& district) { return district.text == label.text; });
            // The city's points are WGS 84 while the map draws in its own system, so the point is
            // converted before it is turned into a screen position.
            const auto onMap = sampleserver::mapSystemOf(named.at);
            const platform::Point centre =
                map->mapV->convertCoordinate({onMap.latitude, onMap.longitude}, map.get());
            // The label's size is taken as screen points around its centre. A label 40 by 16
            // centred on (160, 200) gives a box from (140, 192) to (180, 208).
            const platform::Rect box = platform::Rect::make(
                centre.x - label.width / 2, centre.y - label.height / 2, label.width, label.height);
            const platform::Rect shown = map->mapV->convertRectToView(map->mapV->bounds(), map.get());
            // The intersection equals the box just when the whole box lies inside the visible map;
            // a name cut at an edge gives a smaller intersection.
            EXPECT_TRUE(shown.intersection(box) == box) << label.text << " " << screenHeight;
            for (const auto& control : controls)
                EXPECT_FALSE(control->frame().intersects(box)) << label.text << " " << screenHeight;
        }
        EXPECT_EQ(districts, 4) << screenHeight;
    }
}

// Where a label of the map's tiles at the zoom lies on the map screen: the box around its turned box.
platform::Rect screenBoxOf(const ItemNewMapView& map, const sampleserver::MapLabel& label, int zoom) {
    const sampleserver::GeoPoint centre = sampleserver::cityMap().centre;
    // The second place must differ from the centre on both axes, because the pixel distances
    // between the two are the divisors of the scales below.
    const sampleserver::GeoPoint apart = sampleserver::cityPoint(3, 3);
    const auto onScreen = [&](sampleserver::GeoPoint wgs84) {
        const auto onMap = sampleserver::mapSystemOf(wgs84);
        return map.mapV->convertCoordinate({onMap.latitude, onMap.longitude}, &map);
    };
    const platform::Point origin = onScreen(centre), far = onScreen(apart);
    const sampleserver::TilePixel levelOrigin = sampleserver::levelPixelOfCityPoint(centre, zoom);
    const sampleserver::TilePixel levelFar = sampleserver::levelPixelOfCityPoint(apart, zoom);
    const double scaleX = (far.x - origin.x) / (levelFar.x - levelOrigin.x);
    const double scaleY = (far.y - origin.y) / (levelFar.y - levelOrigin.y);
    const auto corner = [&](sampleserver::TilePixel p) {
        return platform::Point{origin.x + (p.x - levelOrigin.x) * scaleX,
                               origin.y + (p.y - levelOrigin.y) * scaleY};
    };
    const auto corners = label.corners();
    // A turned label gets the upright box around its corners. That box takes more room than the
    // words do, so the overlap checks err on the strict side.
    return platform::Rect::boundingBox(
        {corner(corners[0]), corner(corners[1]), corner(corners[2]), corner(corners[3])});
}

// Here all kinds of label count, not just districts, and turned ones are included, so the boxes
// come from screenBoxOf instead of from a centre and a size.
TEST_F(ItemNewMapViewTest, TheFirstViewCutsNoNameAtItsEdgesNorCoversOneWithAControlOrThePositionDot) {
    for (const double screenHeight : {568.0, 480.0}) {
        // The position is set before the screen opens and lies at the map's opening centre, so the
        // dot is on the first view and can cover a name there.
        standAt(ServedCity::kMapCentre);
        useScreenHeight(screenHeight);
        auto map = openMap();
        ASSERT_NE(map, nullptr);
        const platform::AnnotationView* dot = nullptr;
        // The dot has no view until a fix has arrived and the map has been laid out, so each pass
        // of the wait forces a layout and asks again.
        ASSERT_TRUE(waitForMain([&] {
            window->layoutIfNeeded();
            dot = map->mapV->viewForAnnotation(*map->mapV->userLocation());
            return dot != nullptr;
        })) << "no position dot";
        rest();
        const platform::Rect dotBox = dot->convertRectToView(dot->bounds(), map.get());
        const platform::Rect shown = map->mapV->convertRectToView(map->mapV->bounds(), map.get());
        const int zoom = int(map->mapV->zoomLevel());
        int whole = 0;
        for (const auto& label : sampleserver::placedMapLabels(zoom)) {
            const platform::Rect box = screenBoxOf(*map, label, zoom);
            // Labels outside the map, or reaching into it by less than a point, are skipped. One
            // that reaches in by five points is not, and must then be completely visible.
            if (!shown.insetBy(1, 1).intersects(box)) continue;  // a hair of a box's padding is no name
            const std::string where = label.text + " at " + std::to_string(int(screenHeight));
            EXPECT_TRUE(shown.intersection(box) == box) << where << " is cut at the map's edge";
            // Adds one for each label that is wholly shown. The check after the loop asks for at
            // least six, so a nearly empty map cannot pass.
            whole += shown.intersection(box) == box;
            for (const platform::View* control : std::initializer_list<const platform::View*>{
                     map->btnLocateSelft.get(), map->btnTraffic.get(), map->btnLayer.get(),
                     map->vZoomIn.get(), map->vZoomOut.get(), map->imgvRoadSearchContainer.get()}) {
                // Controls may sit inside other views, so their bounds are converted to the
                // screen's coordinates before being compared with the label's box.
                EXPECT_FALSE(control->convertRectToView(control->bounds(), map.get()).intersects(box))
                    << where << " is under a control";
            }
            EXPECT_FALSE(dotBox.intersects(box)) << where << " is under the position dot";
        }
        EXPECT_GT(whole, 5) << screenHeight;
        // The screen is left before the next height is set, so the next round opens a new one that
        // is laid out for that height.
        navigation->popToRootViewController(false);
        rest();
    }
}

TEST_F(ItemNewMapViewTest, LocateOnlyTellsTheUserToWaitUntilThereIsAFix) {
    // This provider is given no position, so the map has nothing to centre on. It has to be
    // installed before the screen opens and starts locating.
    platform::LocationProvider::setShared(std::make_shared<platform::ScriptedLocationProvider>());  // no fix
    auto map = openMap();
    const Coordinate2D before = map->mapV->centerCoordinate();
    tap(*map->btnLocateSelft);
    rest();
    EXPECT_TRUE(near(map->mapV->centerCoordinate(), before));
    EXPECT_EQ(ZelHudView::sharedView()->stringLabel().text(), "正在定位，请稍后再试");
}

TEST_F(ItemNewMapViewTest, LocateCentresOnTheFixInTheMapsSystem) {
    const Coordinate2D there{29.8900, 118.4400};
    standAt(there);
    auto map = openMap();
    // Without this wait the tap could come before the first fix, and the screen would then just
    // show its request to try again later.
    ASSERT_TRUE(waitForMain([&] { return map->locService->userLocation().location().has_value(); }));
    tap(*map->btnLocateSelft);
    rest();
    // The fix is WGS 84 and the map uses GCJ-02, which in this region differs by hundreds of
    // metres. The tolerance of 1e-6 of a degree is about a tenth of a metre, so an unconverted
    // centre fails.
    EXPECT_LT(std::abs(map->mapV->centerCoordinate().latitude - platform::wgs84ToGcj02(there).latitude),
              1e-6);
    EXPECT_LT(std::abs(map->mapV->centerCoordinate().longitude - platform::wgs84ToGcj02(there).longitude),
              1e-6);
}

// Follows one slide through its time: started at zero, still moving at half of kPopDuration, and
// finished at one and a half. In between, requests for another pop view and a tap beside the view
// must leave currentPopV as it is.
TEST_F(ItemNewMapViewTest, APopViewSlidesInAndOutAndRefusesASecondSlideMeanwhile) {
    auto map = openMap();
    auto event = EtyEvent::createNew(platform::Json("人民路施工，请绕行"));
    map->eventPopV->setAttachEvent(event);
    map->eventPopV->setTypeString("计划事件");
    map->expandPopView(map->eventPopV);
    EXPECT_TRUE(map->isExpandAnimating());
    map->expandPopView(map->cctvPopV);  // refused while the first slides
    EXPECT_EQ(map->currentPopV, map->eventPopV);
    tapBesidePopView();  // refused too
    host->wait(ItemNewMapView::kPopDuration / 2);
    EXPECT_TRUE(map->isExpandAnimating());
    host->wait(ItemNewMapView::kPopDuration);
    EXPECT_FALSE(map->isExpandAnimating());
    EXPECT_TRUE(map->isExpanded());
    // The view rests in the vertical middle: on a map 504 high, a view 300 high has its top at
    // 102. Half a point is allowed for rounding.
    EXPECT_NEAR(top(*map->popDetailView), (height(*map) - height(*map->popDetailView)) / 2, 0.5);
    EXPECT_NEAR(map->overlayView->alpha(), 0.7, 1e-6);
    map->expandPopView(map->cctvPopV);  // refused while one is shown
    EXPECT_EQ(map->currentPopV, map->eventPopV);
    EXPECT_TRUE(host->findText("人民路施工，请绕行"));
    EXPECT_TRUE(host->shot(shotPath("map-event-pop")));
    // The overlay lies above the button, so the tap must reach the overlay: it closes the pop view
    // while the traffic flag keeps its value.
    tap(*map->btnTraffic);  // under the overlay: nothing but closing
    EXPECT_TRUE(map->beenShowTraffic);
    rest();
    EXPECT_FALSE(map->isExpanded());
    EXPECT_EQ(map->currentPopV, nullptr);
    // After the closing slide both views must have left the hierarchy; an overlay that stayed
    // behind would go on catching taps meant for the map.
    EXPECT_EQ(map->overlayView->superview(), nullptr);
    EXPECT_EQ(map->popDetailView->superview(), nullptr);
}

// The desktop's Escape closes what lies over the map, front-most first, and only then leaves the screen.
TEST_F(ItemNewMapViewTest, EscapeClosesThePopViewAndTheLayerBalloonBeforeGoingBack) {
    auto map = openMap();
    ASSERT_NE(map, nullptr);
    // The depth of the navigation stack tells the two effects of Escape apart: it stays the same
    // while something over the map is closed, and drops by one when the screen itself goes back.
    const size_t screens = navigation->viewControllers().size();
    map->expandPopView(map->eventPopV);
    rest();
    ASSERT_TRUE(map->isExpanded());
    ASSERT_TRUE(host->pressEscape());
    rest();
    EXPECT_FALSE(map->isExpanded());
    EXPECT_EQ(map->overlayView->superview(), nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), screens);

    tap(*map->btnLayer);
    rest();
    ASSERT_TRUE(map->beenExpandLayer);
    ASSERT_TRUE(host->pressEscape());
    rest();
    EXPECT_FALSE(map->beenExpandLayer);
    EXPECT_EQ(map->layerBalloon, nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), screens);

    ASSERT_TRUE(host->pressEscape());
    rest();
    EXPECT_EQ(navigation->viewControllers().size(), screens - 1);
}

// A pin's callout is closed by Escape too: after what lies over the map and before the screen goes back.
TEST_F(ItemNewMapViewTest, EscapeClosesTheCalloutAfterThePopViewAndBeforeGoingBack) {
    auto map = openMap();
    ASSERT_NE(map, nullptr);
    const size_t screens = navigation->viewControllers().size();
    auto point = std::make_shared<PoiAnnotation>(map->mapV->centerCoordinate(), "人民路1号");
    point->type = PoiAnnotationTypeSinglePlace;
    map->mapV->addAnnotation(point);
    // The callout is opened first and the pop view second, so that both are up when the first
    // Escape comes. That key press must take the pop view and leave the callout standing.
    map->mapV->selectAnnotation(point, false);
    map->expandPopView(map->eventPopV);
    rest();
    ASSERT_TRUE(map->isExpanded());
    ASSERT_NE(map->mapV->shownCallout(), nullptr);

    ASSERT_TRUE(host->pressEscape());
    rest();
    EXPECT_FALSE(map->isExpanded());
    EXPECT_NE(map->mapV->shownCallout(), nullptr);

    ASSERT_TRUE(host->pressEscape());  // the pin under the map's centre is not what it taps
    rest();
    EXPECT_EQ(map->mapV->shownCallout(), nullptr);
    // Closing the callout must also deselect the pin; a pin that stayed selected would leave the
    // map's selection out of step with what is shown.
    EXPECT_TRUE(map->mapV->selectedAnnotations().empty());
    EXPECT_EQ(navigation->viewControllers().size(), screens);

    ASSERT_TRUE(host->pressEscape());
    rest();
    EXPECT_EQ(navigation->viewControllers().size(), screens - 1);
}

TEST_F(ItemNewMapViewTest, ABlankMapTapClosesTheOpenCallout) {
    auto map = openMap();
    auto point = std::make_shared<PoiAnnotation>(map->mapV->centerCoordinate(), "人民路1号");
    point->type = PoiAnnotationTypeSinglePlace;
    map->mapV->addAnnotation(point);
    map->mapV->selectAnnotation(point, false);
    ASSERT_FALSE(map->mapV->selectedAnnotations().empty());
    // The tap is aimed at a screen position, so the pin and callout have to be laid out first for
    // the hit to be decided on their real places.
    window->layoutIfNeeded();
    // On the 320-point-wide screen this point lies well to the left of the pin, which stands at
    // the map's centre.
    host->tap({60, 300});
    rest();
    EXPECT_TRUE(map->mapV->selectedAnnotations().empty());
}

TEST_F(ItemNewMapViewTest, TheTipShowsUntilTappedOnceOrEscapedAndIsRememberedAcrossRestarts) {
    struct Case {
        double screenHeight;
        const char* picture;
        bool escape;  // Escape dismisses it as a tap does
    };
    // Each height has its own tip picture. The two ways of dismissing it are shared out between
    // the rounds: a tap at 568 and Escape at 480.
    for (const auto& [screenHeight, picture, escape] :
         {Case{568, "tipMap5", false}, Case{480, "tipMap4", true}}) {
        // The mark outlives a visit, and the previous round leaves it at \"been shown\", so it is
        // set back before each round.
        EtyModal::sharedModal().setCurrentMarkMapTipString(EtyModal::kMarkMapTipNotShow);
        useScreenHeight(screenHeight);
        auto map = open<ItemNewMapView>(ItemNewMapView::kClassName);
        ASSERT_NE(map->tipView, nullptr);
        EXPECT_EQ(map->tipView->image(), platform::imageNamed(picture));
        EXPECT_EQ(map->tipView->frame(), map->parentNaviCommoncontroller()->view()->bounds());  // bar too
        EXPECT_DOUBLE_EQ(map->tipView->alpha(), 1);
        EXPECT_TRUE(host->shot(shotPath(std::string("map-tip-") + picture)));
        navigation->popToRootViewController(false);
        rest();

        // Not tapped: the next visit shows it again; tapped once: never again, after a restart too.
        map = open<ItemNewMapView>(ItemNewMapView::kClassName);
        ASSERT_NE(map->tipView, nullptr);
        // A separate pointer keeps hold of the dismissed view, so that its missing superview can
        // be checked whatever the screen does with its own member.
        const auto tip = map->tipView;
        rest();
        EXPECT_TRUE(escape ? host->pressEscape() : tap(*tip));
        rest();
        EXPECT_EQ(tip->superview(), nullptr);
        EXPECT_EQ(navigation->topViewController(), map->parentNaviCommoncontroller()) << "only the tip goes";
        navigation->popToRootViewController(false);
        rest();
        // Builds the model anew as at a program start. The mark read next must therefore come from
        // what was stored, not from the memory of the old model.
        EtyModal::resetSharedModalForNewRun();
        EXPECT_EQ(EtyModal::sharedModal().currentMarkMapTipString(), EtyModal::kMarkMapTipBeenShow);
        map = open<ItemNewMapView>(ItemNewMapView::kClassName);
        EXPECT_EQ(map->tipView, nullptr);
        navigation->popToRootViewController(false);
        rest();
    }
}

// Each caption of the tip, and the card in its middle, stands on a plate that hides the dimmed map under
// it, so no name of the map runs through its words: at a caption's middle the tip is opaque across the
// words and above and below them, and the card is opaque all over.
TEST_F(ItemNewMapViewTest, TheTipsCaptionsStandOnPlatesThatHideTheMapUnderThem) {
    struct Case {
        double screenHeight;
        const char* picture;
    };
    for (const auto& [screenHeight, picture] : {Case{568, "tipMap5"}, Case{480, "tipMap4"}}) {
        const auto tip = platform::imageNamed(picture);
        ASSERT_NE(tip, nullptr);
        const double scale = tip->scale();
        // Turns points into a pixel, so at scale 2 the point (10.3, 5) reads pixel (20, 10). The
        // top eight bits are the alpha, and 0.95 of 255 is 242.25, so 243 is the lowest value that
        // passes. Places outside the picture count as not opaque, which also ends the walk in
        // reach at the border.
        const auto opaque = [&](double x, double y) {
            const int px = int(x * scale), py = int(y * scale);
            const bool inside = px >= 0 && py >= 0 && px < tip->width() && py < tip->height();
            return inside && (tip->pixel(px, py) >> 24) >= 0.95 * 255;
        };
        // How far from (x, y) the opaque run reaches, in points, a pixel at a time along (dx, dy).
        const auto reach = [&](double x, double y, double dx, double dy) {
            double run = 0;
            while (opaque(x + (run + 1 / scale) * dx, y + (run + 1 / scale) * dy)) run += 1 / scale;
            return run;
        };
        for (const auto& hint : artwork::maptip::hints(screenHeight)) {
            SCOPED_TRACE(std::string(picture) + " " + hint.caption);
            // Measures the caption in bold 14-point type. The plate has to reach half that width
            // to each side of the caption's middle, so words 80 points wide need 40 to the left
            // and 40 to the right.
            const double words = platform::TextMeasurer::shared()
                                     .sizeOfText(hint.caption, platform::Font::boldSystemFont(14), {})
                                     .width;
            EXPECT_GE(reach(hint.captionX, hint.captionY, -1, 0), words / 2);
            EXPECT_GE(reach(hint.captionX, hint.captionY, 1, 0), words / 2);
            EXPECT_GE(reach(hint.captionX, hint.captionY, 0, -1), 9);
            EXPECT_GE(reach(hint.captionX, hint.captionY, 0, 1), 9);
        }
        // The card in the middle, inside its rounded corners, is as opaque.
        using artwork::maptip::kCardHeight, artwork::maptip::kCardRadius, artwork::maptip::kCardWidth;
        // The scan starts one corner radius inside the card and ends one radius before its far
        // edge, because the rounded corners let the map show through.
        const double top = (screenHeight - kCardHeight) / 2 + kCardRadius;
        const double left = (320 - kCardWidth) / 2 + kCardRadius;
        // Steps by one pixel of the picture, so no pixel column or row is jumped over. The check
        // inside is an assertion, which ends the test at the first clear pixel instead of
        // reporting thousands.
        for (double y = top; y < top + kCardHeight - 2 * kCardRadius; y += 1 / scale) {
            for (double x = left; x < left + kCardWidth - 2 * kCardRadius; x += 1 / scale)
                ASSERT_TRUE(opaque(x, y)) << picture << " " << x << ", " << y;
        }
    }
}

TEST_F(ItemNewMapViewTest, ASearchHitJumpsToItAtZoomSixteenWithOneUnconvertedAnnotation) {
    auto map = openMap();
    search(*map, "人民路1号");
    ASSERT_NE(map->currentAddPoiAn, nullptr);
    // Holding on to the first annotation keeps its memory in use, so the later comparison of
    // pointers really proves that a new object was made.
    const auto first = map->currentAddPoiAn;
    EXPECT_DOUBLE_EQ(map->mapV->zoomLevel(), 16);
    EXPECT_TRUE(near(map->mapV->centerCoordinate(), first->coordinate()));
    // The geocoder answers in the map's own system; the hit is drawn there, not converted again.
    EXPECT_LT(std::abs(first->coordinate().longitude - platform::wgs84ToGcj02({29.8850, 118.4350}).longitude),
              1e-6);
    EXPECT_EQ(first->title(), "敦梅市老城区人民路1号");
    EXPECT_EQ(onMap(*map, PoiAnnotationTypeSinglePlace).size(), 1u);
    search(*map, "中山路");
    ASSERT_NE(map->currentAddPoiAn, nullptr);
    EXPECT_NE(map->currentAddPoiAn, first);
    // Comparing the whole list, not just its size, shows that the first hit was taken off the map
    // and that the annotation left is the current one.
    EXPECT_EQ(onMap(*map, PoiAnnotationTypeSinglePlace),
              (std::vector<std::shared_ptr<PoiAnnotation>>{map->currentAddPoiAn}));
    tap(*map->imgvRoadSearchContainer);  // closing the bar removes it
    rest();
    EXPECT_EQ(map->currentAddPoiAn, nullptr);
    EXPECT_TRUE(onMap(*map, PoiAnnotationTypeSinglePlace).empty());
    // The closed bar still shows 44 points at the right end of its container: in a container 300
    // wide its left edge stands at 256.
    EXPECT_NEAR(left(*map->layerRoadSearchView), width(*map->layerViewContainer) - 44, 0.5);
}

TEST_F(ItemNewMapViewTest, FailedSearchesShowTheirAlerts) {
    struct Case {
        SearchErrorCode code;
        const char* alert;
    };
    const Case cases[] = {{SearchErrorCode::AmbiguousKeyword, "检索词有岐义"},
                          {SearchErrorCode::AmbiguousRouteAddress, "检索地址有岐义"},
                          {SearchErrorCode::NotSupportBus, "该城市不支持公交搜索"},
                          {SearchErrorCode::NotSupportBusTwoCities, "不支持跨城市公交"},
                          {SearchErrorCode::ResultNotFound, "没有找到检索结果"},
                          {SearchErrorCode::StartEndTooNear, "起终点太近"}};
    auto map = openMap();
    for (const auto& [code, alert] : cases) {
        // The geocoder is exchanged while the same screen stays open, so each search has to ask
        // for the shared one again instead of keeping the first.
        GeocodingService::setShared(std::make_shared<AnsweringGeocoder>(code));
        search(*map, "人民路1号");
        EXPECT_TRUE(host->findText(alert)) << alert;
        EXPECT_EQ(map->currentAddPoiAn, nullptr);
        // The alert has to be closed with its own button before the next round, as it would
        // otherwise lie over the search bar that the next search taps.
        const auto back = host->findText("返回");
        ASSERT_TRUE(back) << alert;
        host->tap(*back);
        rest();
    }
    GeocodingService::setShared(nullptr);
    search(*map, "   ");  // nothing to look up: the search cannot be sent
    EXPECT_EQ(ZelHudView::sharedView()->stringLabel().text(), "查询失败");
}

}  // namespace

namespace {

constexpr std::int64_t kTrafficMinute = 29'433'330;  // a weekday morning in the city

// The screen as a person sees it: three layers on over the traffic of a fixed minute, the user in the
// middle of the city, at both screen heights; then a pop view, the balloon and a search hit.
TEST_F(ItemNewMapViewTest, TheMapWithThreeLayersLooksRight) {
    // Works on a copy of the current traffic source and adds a fixed minute to its address. The
    // source is set before any map opens; otherwise tiles of the present minute would make the
    // picture differ from run to run.
    platform::TileSource fixedMinute = platform::TileSource::traffic();
    fixedMinute.urlTemplate += "?minute=" + std::to_string(kTrafficMinute);
    platform::TileSource::setTraffic(fixedMinute);
    for (const double screenHeight : {568.0, 480.0}) {
        auto provider = std::make_shared<platform::ScriptedLocationProvider>();
        platform::LocationProvider::setShared(provider);
        provider->pushLocation({29.8830, 118.4330});
        useScreenHeight(screenHeight);
        auto map = openMap();
        ASSERT_NE(map, nullptr);
        // Switching layers leaves the balloon open over the map, which is why the layer button is
        // tapped once more before the picture is taken.
        for (const int type : {PoiAnnotationTypeCCTV, PoiAnnotationTypeVMS, PoiAnnotationTypeAccident})
            switchLayer(*map, type);
        tap(*map->btnLayer);  // the balloon closes
        rest();
        // Tiles arrive on their own time, so the snapshot waits for them; a picture taken earlier
        // could show gaps.
        ASSERT_TRUE(waitForTiles(*map->mapV));
        rest();
        const std::string suffix = "-" + std::to_string(int(screenHeight));
        const auto picture = platform::Renderer::snapshot(*window, 1);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(host->shot(shotPath("map-three-layers" + suffix)));
        // The reference picture belongs to the 568 height. At 480 the pictures are saved but not
        // compared.
        if (screenHeight == 568) {
            EXPECT_TRUE(
                testsupport::matchesReferencePicture(*picture, "cameras/reference/map_three_layers.png"));
        }

        tap(*map->btnLayer);
        rest();
        EXPECT_TRUE(host->shot(shotPath("map-balloon" + suffix)));
        tap(*map->btnLayer);
        rest();

        const auto cameras = map->layer(PoiAnnotationTypeCCTV).attachAn;
        ASSERT_TRUE(cameras && !cameras->empty());
        // The annotation carries its camera as a std::any, and the cast throws unless it holds
        // exactly a shared EtyCCTV. The record is attached before the view slides in, so the view
        // has a picture to fetch.
        map->cctvPopV->setAttachCCTV(std::any_cast<std::shared_ptr<EtyCCTV>>(cameras->front()->bringObj));
        map->expandPopView(map->cctvPopV);
        settleRequests();
        // The answer to the request and the decoded picture are separate steps, so the test waits
        // for the image itself before taking the shot.
        ASSERT_TRUE(waitForMain([&] { return map->cctvPopV->urlimgV->image() != nullptr; }));
        rest();
        EXPECT_TRUE(host->shot(shotPath("map-camera-pop" + suffix)));
        tapBesidePopView();
        rest();

        search(*map, "人民路1号");
        ASSERT_TRUE(waitForTiles(*map->mapV));
        rest();
        EXPECT_TRUE(host->shot(shotPath("map-search" + suffix)));
        navigation->popToRootViewController(false);
        rest();
    }
}

}  // namespace

// Left alone, the map screen runs nothing but the location halo's frame steps, which redraw only the
// halo's own area; with the device elsewhere, its halo off the screen, nothing runs at all.
TEST_F(ItemNewMapViewTest, LeftAloneItRedrawsNoMoreThanTheHalo) {
    struct Case {
        const char* where;
        platform::Coordinate2D position;
        bool haloShown;
    };
    const Case cases[] = {
        {"on the screen", platform::SampleCityPlaces::shared().centre(), true},
        {"far away", {39.9, 116.4}, false},
    };
    for (const Case& c : cases) {
        standAt(c.position);
        auto map = openMap();
        ASSERT_NE(map, nullptr) << c.where;
        ASSERT_TRUE(waitForMain([&] { return map->locService->userLocation().location().has_value(); }));
        // Centres the map on the fix so that the halo is sure to be in view. In the other case the
        // map is left over the city, far from the device.
        if (c.haloShown) tap(*map->btnLocateSelft);
        settleRequests();
        rest();
        // Frames are drawn only during the measurement, and the baselines are read after requests
        // and animations have settled, so that work from opening the screen is not counted.
        host->setDrawsFrames(true);
        const auto& animator = platform::Animator::shared();
        const auto activity = platform::RunLoop::main().activityCount();
        const auto steps = animator.frameSteps();
        host->wait(10);
        // Each turn of activity on the main loop must be one frame step of the animator. With 300
        // steps, 300 activities pass and 301 mean that something else ran.
        EXPECT_EQ(platform::RunLoop::main().activityCount() - activity, animator.frameSteps() - steps)
            << c.where << ": something besides the halo's pulse ran, and would draw a whole frame";
        EXPECT_EQ(animator.isTicking(), c.haloShown) << c.where;
        // The area must be known in both cases. With the halo shown it may cover at most 10,000
        // square points and its middle must lie on the screen.
        const auto area = platform::Animator::shared().pulseArea();
        ASSERT_TRUE(area) << c.where;
        if (c.haloShown) {
            EXPECT_LE(area->size.width * area->size.height, 100.0 * 100.0) << c.where;
            EXPECT_TRUE(platform::Screen::mainBounds().containsPoint(area->center())) << c.where;
        }
        host->setDrawsFrames(false);
        navigation->popToRootViewController(false);
        rest();
    }
}
