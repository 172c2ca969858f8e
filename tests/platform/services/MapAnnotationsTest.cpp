#include "platform/services/ScriptedLocationProvider.h"
#include "platform/services/map/AnnotationView.h"
#include "platform/services/map/CalloutView.h"
#include "platform/services/map/CoordinateConversion.h"
#include "platform/services/map/MapViewDelegate.h"
#include "platform/services/map/PointAnnotation.h"
#include "platform/services/map/UserLocation.h"
#include "platform/services/map/UserLocationView.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/HaloLayer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/draw/Image.h"
#include "tests/platform/services/MapFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace platform;
using namespace maptest;

namespace {

// An annotation of the app's own kind, as the map screens make them.
class PoiAnnotation : public PointAnnotation {
public:
    using PointAnnotation::PointAnnotation;
    int type = 0;
    std::string bringObj;
};

std::shared_ptr<const Image> markerImage(int width, int height) {
    auto image = Image::blank(width * 2, height * 2);
    image->editPixels([](auto& pixels) { std::ranges::fill(pixels, 0xFFD03020); });
    image->setScale(2);
    return image;
}

// Makes the views the tests ask for and writes down what the map told it.
class Recorder : public MapViewDelegate {
public:
    std::shared_ptr<AnnotationView> viewForAnnotation(
        MapView& map, const std::shared_ptr<Annotation>& annotation) override {
        ++viewsMade;
        if (!std::dynamic_pointer_cast<PoiAnnotation>(annotation)) return nullptr;
        if (auto reused = reuses ? map.dequeueReusableAnnotationView("myAnnotation") : nullptr) {
            reused->setAnnotation(annotation);
            ++viewsReused;
            return reused;
        }
        auto view = std::make_shared<AnnotationView>(annotation, "myAnnotation");
        view->setImage(markerImage(24, 36));
        view->setCenterOffset({0, -view->bounds().height() / 2});
        if (callout) view->setCalloutView(callout);
        if (accessory) view->setLeftCalloutAccessoryView(accessory);
        return view;
    }
    void onClickedMapBlank(MapView&, Coordinate2D coordinate) override { blankTaps.push_back(coordinate); }
    void didSelectAnnotationView(MapView&, AnnotationView&) override { ++selections; }
    void calloutAccessoryControlTapped(MapView&, AnnotationView& view, Control&) override {
        accessoryTaps.push_back(view.annotation());
    }
    void didUpdateUserLocation(MapView&, UserLocation& location) override {
        fixes.push_back(location.coordinate());
    }

    bool reuses = false;  // takes the views the map gives back, as the app's screens do
    int viewsMade = 0;
    int viewsReused = 0;
    int selections = 0;
    std::shared_ptr<CalloutView> callout;
    std::shared_ptr<View> accessory;
    std::vector<Coordinate2D> blankTaps;
    std::vector<std::shared_ptr<Annotation>> accessoryTaps;
    std::vector<Coordinate2D> fixes;
};

class MapAnnotationsTest : public MapTest {
protected:
    std::shared_ptr<MapView> mapWithRecorder() {
        auto map = showMap(15);
        map->setDelegate(&recorder);
        return map;
    }
    std::shared_ptr<PoiAnnotation> poiAt(const MapView& map, Point point, std::string title = "人民广场") {
        return std::make_shared<PoiAnnotation>(map.convertPoint(point, &map), std::move(title),
                                               "敦梅市老城区");
    }
    // The annotations with a view on the screen.
    template <class T>
    static std::vector<std::shared_ptr<T>> inSight(const MapView& map,
                                                   const std::vector<std::shared_ptr<T>>& all) {
        std::vector<std::shared_ptr<T>> shown;
        for (const auto& annotation : all) {
            const AnnotationView* view = map.viewForAnnotation(*annotation);
            if (view && view->window()) shown.push_back(annotation);
        }
        return shown;
    }
    Recorder recorder;
};

TEST_F(MapAnnotationsTest, ACentreOffsetOfHalfTheHeightStandsTheImageOnItsPoint) {
    const auto map = mapWithRecorder();
    const auto poi = poiAt(*map, {120, 260});
    map->addAnnotation(poi);
    window->layoutIfNeeded();
    const AnnotationView* view = map->viewForAnnotation(*poi);
    ASSERT_TRUE(view);
    const Rect frame = view->convertRectToView(view->bounds(), map.get());
    EXPECT_EQ(frame.size, (Size{24, 36}));
    EXPECT_NEAR(frame.midX(), 120, 1e-6);
    EXPECT_NEAR(frame.maxY(), 260, 1e-6);
    // It stays on its point as the map moves, to the nearest whole point.
    host->drag({200, 400}, {150, 300}, 0.2);
    window->layoutIfNeeded();
    const Point point = map->convertCoordinate(poi->coordinate(), map.get());
    const Rect moved = view->convertRectToView(view->bounds(), map.get());
    EXPECT_NEAR(moved.midX(), point.x, 0.5);
    EXPECT_NEAR(moved.maxY(), point.y, 0.5);
    EXPECT_EQ(moved.minX(), std::round(moved.minX()));
}

TEST_F(MapAnnotationsTest, SelectionShowsTheCalloutAroundAContentViewOfItsOwnSize) {
    const auto map = mapWithRecorder();
    auto content = std::make_shared<View>(Rect::make(0, 0, 200, 80));
    recorder.callout = std::make_shared<CalloutView>(content);
    const auto poi = poiAt(*map, {160, 300});
    map->addAnnotation(poi);
    map->selectAnnotation(poi, true);
    window->layoutIfNeeded();
    CalloutView* callout = map->shownCallout();
    ASSERT_EQ(callout, recorder.callout.get());
    EXPECT_EQ(content->frame().size, (Size{200, 80}));
    const Rect around = callout->convertRectToView(callout->bounds(), map.get());
    const Rect inside = content->convertRectToView(content->bounds(), map.get());
    EXPECT_TRUE(around.intersection(inside) == inside);
    EXPECT_GT(around.width(), inside.width());
    // Its pointer touches the top middle of the annotation's image.
    host->settle();
    const Point tip = callout->convertPointToView(callout->pointerTip(), map.get());
    const AnnotationView* view = map->viewForAnnotation(*poi);
    const Rect image = view->convertRectToView(view->bounds(), map.get());
    EXPECT_NEAR(tip.x, image.midX(), 1e-6);
    EXPECT_NEAR(tip.y, image.minY(), 1e-6);
    EXPECT_TRUE(view->isSelected());
    EXPECT_EQ(map->selectedAnnotations(), std::vector<std::shared_ptr<Annotation>>{poi});
    EXPECT_EQ(recorder.selections, 1);
}

TEST_F(MapAnnotationsTest, ATapOnTheBareMapDeselectsAndReportsTheCoordinateUnderIt) {
    const auto map = mapWithRecorder();
    const auto poi = poiAt(*map, {160, 300});
    map->addAnnotation(poi);
    window->layoutIfNeeded();
    // A tap on the marker selects it and shows the title and subtitle.
    ASSERT_TRUE(host->tap({160, 280}));
    host->wait(0.4);  // a single tap waits to be sure it is no double tap
    ASSERT_EQ(map->selectedAnnotations(), std::vector<std::shared_ptr<Annotation>>{poi});
    ASSERT_TRUE(map->shownCallout());
    EXPECT_TRUE(host->findText("人民广场"));
    EXPECT_TRUE(host->findText("敦梅市老城区"));
    // A tap inside the callout keeps it.
    window->layoutIfNeeded();
    const Rect callout = map->shownCallout()->convertRectToView(map->shownCallout()->bounds(), nullptr);
    host->tap({callout.midX(), callout.minY() + 6});
    host->wait(0.4);
    EXPECT_TRUE(map->shownCallout());

    const Coordinate2D expected = map->convertPoint({60, 480}, map.get());
    ASSERT_TRUE(host->tap({60, 480}));
    host->wait(0.4);
    EXPECT_TRUE(map->selectedAnnotations().empty());
    EXPECT_FALSE(map->shownCallout());
    EXPECT_FALSE(map->viewForAnnotation(*poi)->isSelected());
    ASSERT_EQ(recorder.blankTaps.size(), 1u);
    EXPECT_LT(distanceInMetres(recorder.blankTaps.front(), expected), 0.01);
}

TEST_F(MapAnnotationsTest, ATappedCalloutAccessoryReachesTheDelegate) {
    const auto map = mapWithRecorder();
    auto button = std::make_shared<Button>(Rect::make(0, 0, 30, 30));
    recorder.accessory = button;
    const auto poi = poiAt(*map, {160, 300});
    map->addAnnotation(poi);
    map->selectAnnotation(poi, false);
    window->layoutIfNeeded();
    const Point middle = button->convertPointToView(button->bounds().center(), nullptr);
    ASSERT_TRUE(host->tap(middle));
    host->wait(0.4);
    EXPECT_EQ(recorder.accessoryTaps, std::vector<std::shared_ptr<Annotation>>{poi});
    EXPECT_TRUE(map->shownCallout());  // the control took the tap, not the map
}

TEST_F(MapAnnotationsTest, TheHaloOfAnAnnotationViewPulsesOnTheClock) {
    const auto map = mapWithRecorder();
    const auto poi = poiAt(*map, {160, 300});
    map->addAnnotation(poi);
    window->layoutIfNeeded();
    AnnotationView* view = map->viewForAnnotation(*poi);
    auto halo = std::make_shared<HaloLayer>();
    halo->setPosition({view->bounds().midX(), view->bounds().maxY()});
    view->layer().insertSublayer(halo, 0);
    ASSERT_TRUE(halo->isPulsing());
    std::vector<double> scales, opacities;
    for (int step = 0; step < 4; ++step) {
        const AnimatableValues shown = Animator::shared().presentation(*halo);
        scales.push_back(shown.transform.a);
        opacities.push_back(shown.opacity);
        host->wait(halo->pulseDuration() / 4);
    }
    EXPECT_LT(scales[0], scales[1]);
    EXPECT_LT(scales[1], scales[2]);
    EXPECT_GT(opacities[1], opacities[3]);
    halo->removeFromSuperlayer();
    EXPECT_FALSE(halo->isPulsing());
}

TEST_F(MapAnnotationsTest, TheSameAnnotationAddedRemovedAndAddedAgainIsOneAnnotation) {
    const auto map = mapWithRecorder();
    const auto poi = poiAt(*map, {160, 300});
    poi->type = 4;
    poi->bringObj = "快赔点";
    map->addAnnotation(poi);
    map->addAnnotations(std::vector<std::shared_ptr<PoiAnnotation>>{poi, poi});
    EXPECT_EQ(map->annotations().size(), 1u);
    window->layoutIfNeeded();
    EXPECT_EQ(recorder.viewsMade, 1);
    map->removeAnnotations(std::vector<std::shared_ptr<PoiAnnotation>>{poi});
    EXPECT_TRUE(map->annotations().empty());
    EXPECT_FALSE(map->viewForAnnotation(*poi));
    map->addAnnotation(poi);
    window->layoutIfNeeded();
    ASSERT_EQ(map->annotations().size(), 1u);
    EXPECT_EQ(map->annotations().front(), poi);
    EXPECT_EQ(std::dynamic_pointer_cast<PoiAnnotation>(map->annotations().front())->bringObj, "快赔点");
    EXPECT_EQ(recorder.viewsMade, 2);  // a new view each time the map asks
}

TEST_F(MapAnnotationsTest, AnnotationsFarOffTheScreenGetNoViewUntilTheyComeNear) {
    const auto map = mapWithRecorder();
    std::vector<std::shared_ptr<PoiAnnotation>> poi;
    for (int i = 0; i < 300; ++i) {
        const double x = -1500 + (i % 20) * 170, y = -1500 + (i / 20) * 250;  // a wide grid around the screen
        poi.push_back(poiAt(*map, {x, y}, "点" + std::to_string(i)));
    }
    map->addAnnotations(poi);
    window->layoutIfNeeded();
    int withViews = 0, drawn = 0;
    for (const auto& annotation : poi) {
        const AnnotationView* view = map->viewForAnnotation(*annotation);
        withViews += view != nullptr;
        drawn += view && view->window() != nullptr;
    }
    EXPECT_LT(withViews, 40);
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(recorder.viewsMade, withViews);
    const auto far = poi.front();  // 1500 points up and left
    EXPECT_FALSE(map->viewForAnnotation(*far));
    map->setCenterCoordinate(far->coordinate());
    window->layoutIfNeeded();
    ASSERT_TRUE(map->viewForAnnotation(*far));
    EXPECT_TRUE(map->viewForAnnotation(*far)->window());
}

// A few annotations all show, on top of one another as they lie. Where more crowd the screen than the
// map shows in full, it shows the top-most of each marker-sized cell, as a person sees a heap of markers
// by the one on top; taking that one off shows the one beneath it.
TEST_F(MapAnnotationsTest, ACrowdShowsTheTopMostOfEachMarkerCellAndTheOneBeneathWhenItGoes) {
    const auto map = mapWithRecorder();
    map->setAnnotationCell({24, 36});
    const std::vector<std::shared_ptr<PoiAnnotation>> few{poiAt(*map, {160, 300}), poiAt(*map, {163, 302}),
                                                          poiAt(*map, {150, 290})};
    map->addAnnotations(few);
    window->layoutIfNeeded();
    EXPECT_EQ(inSight(*map, few), few);

    std::vector<std::shared_ptr<PoiAnnotation>> crowd;
    for (int i = 0; i < 3000; ++i)
        crowd.push_back(poiAt(*map, {double(i * 7919 % 320), double(i * 104729 % 568)}, "点"));
    map->addAnnotations(crowd);
    const auto beneath = poiAt(*map, {160, 300}, "下面");
    const auto top = poiAt(*map, {160.5, 300.5}, "上面");
    map->addAnnotations(std::vector{beneath, top});
    window->layoutIfNeeded();
    const size_t cells = size_t((320 / 12 + 1) * (568 / 18 + 1));  // of half a marker's room at the most
    const size_t shown = inSight(*map, crowd).size();
    EXPECT_GT(shown, 100u);
    EXPECT_LE(shown, cells);
    EXPECT_EQ(inSight(*map, std::vector{beneath, top}), std::vector{top});
    EXPECT_TRUE(inSight(*map, few).empty());  // under the crowd added after them
    map->removeAnnotation(top);
    window->layoutIfNeeded();
    EXPECT_EQ(inSight(*map, std::vector{beneath}), std::vector{beneath});
}

// Just past a whole zoom, a crowd shows the top-most of each cell of that zoom, a little larger than a
// marker on screen, and not of the next zoom's cells, half a marker wide, whose markers would mostly lie
// under one another: about a marker for each marker's room on the screen.
TEST_F(MapAnnotationsTest, JustPastAWholeZoomACrowdShowsAboutAMarkerForEachMarkersRoom) {
    const auto map = mapWithRecorder();
    map->setAnnotationCell({24, 36});
    std::vector<std::shared_ptr<PoiAnnotation>> crowd;
    for (int i = 0; i < 3000; ++i)
        crowd.push_back(poiAt(*map, {double(i * 7919 % 320), double(i * 104729 % 568)}, "点"));
    map->addAnnotations(crowd);
    map->setZoomLevel(map->zoomLevel() + 0.1);
    window->layoutIfNeeded();
    const size_t markersRooms = size_t((320 / 24 + 1) * (568 / 36 + 1));
    EXPECT_GT(inSight(*map, crowd).size(), markersRooms / 2);
    EXPECT_LE(inSight(*map, crowd).size(), markersRooms);
}

// The views of annotations that leave the screen come back to the delegate for those that come into it:
// a pan across three hundred annotations makes views for about as many as one screen shows.
TEST_F(MapAnnotationsTest, ViewsThatLeaveTheScreenServeThoseThatComeIntoIt) {
    const auto map = mapWithRecorder();
    recorder.reuses = true;
    std::vector<std::shared_ptr<PoiAnnotation>> row;
    for (int i = 0; i < 300; ++i) row.push_back(poiAt(*map, {10.0 + 10 * i, 300}, "点"));
    map->addAnnotations(row);
    size_t mostInSight = 0;
    for (int screen = 0; screen < 10; ++screen) {
        window->layoutIfNeeded();
        mostInSight = std::max(mostInSight, inSight(*map, row).size());
        map->setCenterCoordinate(map->convertPoint({160 + 320, 284}, map.get()));
    }
    const int viewsNew = recorder.viewsMade - recorder.viewsReused;
    EXPECT_GT(recorder.viewsReused, 200);
    EXPECT_LT(viewsNew, int(2 * mostInSight));
    EXPECT_LE(map->annotationViewsHeld(), 2 * mostInSight + MapView::kReusableViewsKept);
}

TEST_F(MapAnnotationsTest, ShowsTheUserAsABlueDotWhereTheDeviceIsInTheMapsSystem) {
    auto provider = std::make_shared<ScriptedLocationProvider>();
    LocationProvider::setShared(provider);
    const auto map = mapWithRecorder();
    const Coordinate2D device{29.8851, 118.4349};
    map->setShowsUserLocation(true);
    provider->pushLocation(device);
    host->wait(0.1);
    ASSERT_EQ(recorder.fixes.size(), 1u);
    EXPECT_LT(distanceInMetres(recorder.fixes.front(), wgs84ToGcj02(device)), 0.01);
    EXPECT_EQ(map->userLocation()->coordinate(), recorder.fixes.front());
    EXPECT_EQ(map->annotations().back(), map->userLocation());
    window->layoutIfNeeded();
    const auto* dot = dynamic_cast<const UserLocationView*>(map->viewForAnnotation(*map->userLocation()));
    ASSERT_TRUE(dot);
    EXPECT_TRUE(dot->window());
    const Point expected = map->convertCoordinate(wgs84ToGcj02(device), map.get());
    EXPECT_LT(std::hypot(dot->frame().midX() - expected.x, dot->frame().midY() - expected.y), 0.71);
    // A plain annotation without a view of the app's gets the map's pin.
    const auto plain = std::make_shared<PointAnnotation>(map->convertPoint({80, 80}, map.get()), "无名");
    map->addAnnotation(plain);
    window->layoutIfNeeded();
    ASSERT_TRUE(map->viewForAnnotation(*plain));
    EXPECT_TRUE(map->viewForAnnotation(*plain)->image());

    map->setShowsUserLocation(false);
    EXPECT_EQ(map->annotations(), std::vector<std::shared_ptr<Annotation>>{plain});
}

}  // namespace
