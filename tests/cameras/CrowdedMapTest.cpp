// The map screen with every layer on over a city of many thousands of points: it holds views for what
// the screen shows, not for every point, through pans and pinches, and a tap still opens the point on
// top under the finger.
#include "cameras/MapCCTVPopView.h"
#include "model/EtyCCTV.h"
#include "platform/services/map/AnnotationView.h"
#include "tests/cameras/CrowdedMapLayers.h"
#include "tests/cameras/MapScreenFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

using platform::MapView;

namespace {

constexpr int kRowsPerLayer = 1500;

class CrowdedMapTest : public maptest::MapScreenTest {
protected:
    void SetUp() override {
        MapScreenTest::SetUp();
        maptest::serveCrowdedLayers(server(), kRowsPerLayer);
    }

    // Every layer on, the cameras last, so that they lie above the others; the balloon closed again.
    std::shared_ptr<ItemNewMapView> openCrowdedMap() {
        auto map = openMap();
        for (auto layer = std::rbegin(maptest::kLayerActions); layer != std::rend(maptest::kLayerActions);
             ++layer) {
            switchLayer(*map, layer->type);
            EXPECT_EQ(map->layer(layer->type).attachAn->size(), size_t(kRowsPerLayer)) << layer->action;
        }
        tap(*map->btnLayer);
        rest();
        return map;
    }

    // The annotations the map holds a view for, on the screen or not.
    static size_t annotationsWithViews(const MapView& map) {
        const auto all = map.annotations();
        return size_t(
            std::ranges::count_if(all, [&](const auto& one) { return map.viewForAnnotation(*one); }));
    }
    static size_t annotationsInSight(const MapView& map) {
        const auto all = map.annotations();
        return size_t(std::ranges::count_if(all, [&](const auto& one) {
            return map.bounds().containsPoint(map.convertCoordinate(one->coordinate(), &map));
        }));
    }
    // The most views a screen of crowded markers can need: one a cell over the screen and the margin
    // around it where views are made, with cells down to half a marker either way.
    static size_t mostViewsForTheScreen(const MapView& map) {
        const platform::Size near{map.bounds().width() + 2 * MapView::kAnnotationMargin,
                                  map.bounds().height() + 2 * MapView::kAnnotationMargin};
        const platform::Size cell = map.annotationCell();
        return size_t((std::ceil(near.width / (cell.width / 2)) + 1) *
                      (std::ceil(near.height / (cell.height / 2)) + 1));
    }
    void expectViewsForTheScreenOnly(const MapView& map, const char* after) {
        EXPECT_LE(annotationsWithViews(map), mostViewsForTheScreen(map)) << after;
        EXPECT_LE(map.annotationViewsHeld(), mostViewsForTheScreen(map) + MapView::kReusableViewsKept)
            << after;
    }
};

// Far more points lie in sight than the screen holds views for; what it holds stays bounded as the map
// is panned and pinched, the map comes to rest after each, and a tap on the point on top of thousands
// opens that point.
TEST_F(CrowdedMapTest, HoldsViewsForWhatTheScreenShowsAndATapOpensThePointOnTop) {
    auto map = openCrowdedMap();
    const MapView& mapView = *map->mapV;
    ASSERT_GT(annotationsInSight(mapView), 5 * mostViewsForTheScreen(mapView));
    expectViewsForTheScreenOnly(mapView, "opened");
    struct Gesture {
        const char* name;
        std::function<void()> make;
    };
    const Gesture gestures[] = {
        {"panned",
         [&] {
             host->drag({160, 300}, {40, 180}, 0.3);
         }},
        {"pinched open",
         [&] {
             host->pinch({160, 280}, 60, 170, 0.4);
         }},
        {"pinched shut",
         [&] {
             host->pinch({160, 280}, 200, 40, 0.4);
         }},
    };
    for (const auto& [name, make] : gestures) {
        make();
        EXPECT_TRUE(host->waitUntil([&] { return !mapView.isMoving(); }, 10)) << name;
        rest();
        expectViewsForTheScreenOnly(mapView, name);
    }

    const auto& cameras = *map->layer(PoiAnnotationTypeCCTV).attachAn;
    const auto top = cameras.back();  // the last point added lies above every other
    map->mapV->setCenterCoordinate(top->coordinate());
    window->layoutIfNeeded();
    ASSERT_GT(annotationsInSight(mapView), 1000u);
    const platform::AnnotationView* marker = mapView.viewForAnnotation(*top);
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(tap(*marker));
    rest();
    EXPECT_EQ(map->currentPopV, map->cctvPopV);
    EXPECT_EQ(map->cctvPopV->myAttachEty, std::any_cast<std::shared_ptr<EtyCCTV>>(top->bringObj));
}

}  // namespace
